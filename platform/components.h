#pragma once
// Late-bound components: objects created by name (a ProgID) from a registered shared library and
// called member by member by name, with Variant arguments by value or by reference.
//
// The registration program (our regsvr32) records in the registry store which library serves which
// name, under HKEY_CLASSES_ROOT\<ProgID>\InprocServer32. docs/components.md has the details.

#include "platform/componentabi.h"
#include "platform/variant.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace dorv::platform {

// One argument of a late-bound call: a value, or a reference to the caller's variable, which the
// member may change.
class Arg {
public:
  Arg(Variant value) : value_(std::move(value)) {}
  static Arg ByRef(Variant &variable) { return Arg(&variable); }

  Variant *Ref() const { return ref_; }
  const Variant &Value() const { return ref_ ? *ref_ : value_; }

private:
  explicit Arg(Variant *ref) : ref_(ref) {}
  Variant *ref_ = nullptr;
  Variant value_;
};
inline Arg ByRef(Variant &variable) { return Arg::ByRef(variable); }

class Object {
public:
  Object(ComponentObject *object, void (*destroy)(ComponentObject *), std::string progId);
  ~Object();
  Object(const Object &) = delete;
  Object &operator=(const Object &) = delete;

  // Calls a member by name. A failing member raises its error as RuntimeError (438 when the object
  // has no such member).
  Variant Call(std::string_view member, std::initializer_list<Arg> args = {});
  const std::string &ProgId() const { return progId_; }

private:
  ComponentObject *object_;
  void (*destroy_)(ComponentObject *);
  std::string progId_;
};

// Creates an object of a registered name. Raises error 429 when no library is registered for the
// name, the library cannot be loaded, has no entry point or does not create the object.
std::shared_ptr<Object> CreateObject(const std::string &progId);

// The library registered for a name, "" when none is.
std::string RegisteredLibrary(const std::string &progId);

// What the registration program does: loads the library, asks it for its names and records each.
// Returns false, recording nothing, when the file is no component library.
bool RegisterComponentLibrary(const std::string &path);
// Removes the names of a library again.
bool UnregisterComponentLibrary(const std::string &path);

// Starts the registration program for a library, silently and without waiting (regsvr32 /s).
// The program is $DORV_REGSVR when set, else dorv-regsvr in the program folder, else on the PATH.
// Returns whether the program could be started.
bool StartRegistration(const std::string &path);
// Starts the same program and waits for it to finish, letting window events run, at most
// `timeoutMs`. True when it finished and recorded the library. A registration that takes longer
// goes on by itself.
bool RegisterAndWait(const std::string &path, int timeoutMs);

} // namespace dorv::platform
