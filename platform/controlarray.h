#pragma once
// Control arrays: member 0 comes from the window's design, further members are loaded as copies of
// it and start hidden. An index that names no member raises run-time error 340, as does any index
// taken from outside data that falls outside the array.

#include "platform/controls.h"
#include "platform/errors.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace dorv::platform {

template <typename T>
class ControlArray {
public:
  template <typename... Args>
  ControlArray(Container* parent, std::string name, Args&&... args) : parent_(parent), name_(std::move(name)) {
    auto first = std::make_unique<T>(parent, name_, std::forward<Args>(args)...);
    Adopt(0, std::move(first));
  }
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  const std::string& Name() const { return name_; }

  T& operator[](long long index) { return At(index); }
  const T& operator[](long long index) const { return At(index); }
  T& operator()(long long index) { return At(index); }

  T& At(long long index) const {
    if (index >= 0 && index < static_cast<long long>(byIndex_.size()) && byIndex_[index])
      return *byIndex_[index];
    auto it = index >= INT32_MIN && index <= INT32_MAX ? members_.find(static_cast<int>(index)) : members_.end();
    if (it == members_.end())
      throw RuntimeError(ErrControlArrayElementMissing);
    return *it->second;
  }

  bool Exists(long long index) const {
    return index >= INT32_MIN && index <= INT32_MAX && members_.count(static_cast<int>(index)) > 0;
  }

  // Creates member i as a copy of member 0's properties; it starts hidden.
  T& Load(int index) {
    if (members_.count(index))
      throw RuntimeError(ErrObjectAlreadyLoaded);
    const T& design = At(0);
    auto m = std::make_unique<T>(parent_, name_);
    m->CopyFrom(design);
    m->SetVisible(false);
    return Adopt(index, std::move(m));
  }

  // Loads member i unless it exists already.
  T& Ensure(int index) { return Exists(index) ? At(index) : Load(index); }

  void Unload(int index) {
    if (index == 0 || !members_.count(index))
      throw RuntimeError(ErrControlArrayElementMissing);
    members_.erase(index);
    if (index < static_cast<int>(byIndex_.size()))
      byIndex_[index] = nullptr;
  }

  int LBound() const { return members_.begin()->first; }
  int UBound() const { return members_.rbegin()->first; }
  int Count() const { return static_cast<int>(members_.size()); }

  // Events of every member, with the member's index.
  std::function<void(int)> Click;
  std::function<void(int)> DblClick;
  std::function<void(int, int button, int shift, double x, double y)> MouseDown;
  std::function<void(int, int button, int shift, double x, double y)> MouseUp;
  std::function<void(int, int button, int shift, double x, double y)> MouseMove;
  std::function<void(int, int& keyCode, int shift)> KeyDown;
  std::function<void(int, int& keyAscii)> KeyPress;

private:
  T& Adopt(int index, std::unique_ptr<T> m) {
    m->SetIndex(index);
    m->Click = [this, index] {
      if (Click)
        Click(index);
    };
    m->DblClick = [this, index] {
      if (DblClick)
        DblClick(index);
    };
    m->MouseDown = [this, index](int b, int s, double x, double y) {
      if (MouseDown)
        MouseDown(index, b, s, x, y);
    };
    m->MouseUp = [this, index](int b, int s, double x, double y) {
      if (MouseUp)
        MouseUp(index, b, s, x, y);
    };
    m->MouseMove = [this, index](int b, int s, double x, double y) {
      if (MouseMove)
        MouseMove(index, b, s, x, y);
    };
    m->KeyDown = [this, index](int& k, int s) {
      if (KeyDown)
        KeyDown(index, k, s);
    };
    m->KeyPress = [this, index](int& k) {
      if (KeyPress)
        KeyPress(index, k);
    };
    T& ref = *m;
    members_[index] = std::move(m);
    if (index >= 0 && index < kDirectIndices) {
      if (index >= static_cast<int>(byIndex_.size()))
        byIndex_.resize(index + 1, nullptr);
      byIndex_[index] = &ref;
    }
    return ref;
  }

  // Members 0 to kDirectIndices - 1 are also found straight by their index: the table reaches its
  // tiles by index many times a packet.
  static constexpr int kDirectIndices = 1024;

  Container* parent_;
  std::string name_;
  std::map<int, std::unique_ptr<T>> members_;
  std::vector<T*> byIndex_;
};

} // namespace dorv::platform
