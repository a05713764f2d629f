#include "designs.h"
#include "art.h"
namespace resgen { void MakeDesigns(Store&) {} }
