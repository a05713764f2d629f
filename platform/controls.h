#pragma once
// Windows and controls with the properties and events the client's windows are written against:
// geometry in the container's units, Visible, Enabled, ZOrder, Picture, Caption, ToolTipText,
// MousePointer, Tag, fonts and colours, and events as callbacks with the toolkit's button numbers
// (1 left, 2 right, 4 middle), shift masks (1 shift, 2 ctrl, 4 alt) and key codes.

#include "platform/picture.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <list>
#include <vector>

class QTimer;
class QLineEdit;
class QPlainTextEdit;
class QListWidget;
class QPushButton;

namespace dorv::platform {

class Container;
class Form;

// Colours are the toolkit's long values, &H00BBGGRR.
using Color = uint32_t;
constexpr Color RGB(int r, int g, int b) {
  return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
QColor ToQColor(Color c);

enum MousePointerKind : int {
  vbDefault = 0,
  vbArrow = 1,
  vbCrosshair = 2,
  vbIbeam = 3,
  vbSizeAll = 5,
  vbHourglass = 11,
  vbNoDrop = 12,
  vbArrowHourglass = 13,
  vbSizePointer = 15,
  vbCustom = 99,
};

enum ScaleModeKind : int { vbTwips = 1, vbPixels = 3 };
inline constexpr int kTwipsPerPixel = 15;

struct FontSpec {
  std::string name = "宋体";
  double size = 9; // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
};
// The Qt font for a design font; the Chinese design fonts map to the installed CJK font.
QFont ToQFont(const FontSpec& font);

// Base of every control: a Qt widget with absolute geometry inside its container.
class Control {
public:
  Control(Container* parent, std::string name, bool windowed);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  Container* Parent() const { return parent_; }
  Form* ParentForm() const;
  QWidget* Widget() const { return widget_; }
  // Windowed controls (picture boxes, text boxes, lists, buttons) always stand above the
  // lightweight ones (images, labels) of the same container.
  bool Windowed() const { return windowed_; }

  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void SetLeft(double v);
  void SetTop(double v);
  virtual void SetWidth(double v);
  virtual void SetHeight(double v);
  void Move(double left, double top);
  void Move(double left, double top, double width, double height);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);

  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(const std::string& text);
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& tag) { tag_ = tag; }

  int MousePointer() const { return mousePointer_; }
  void SetMousePointer(int pointer);
  const Picture& MouseIcon() const { return mouseIcon_; }
  void SetMouseIcon(const Picture& icon);

  const FontSpec& Font() const { return font_; }
  void SetFont(const FontSpec& font);
  Color ForeColor() const { return foreColor_; }
  void SetForeColor(Color c);
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color c);

  // 0 brings the control to the front of its siblings, 1 sends it to the back.
  void ZOrder(int position = 0);
  // Position among the container's children from the back (0) to the front.
  int ZIndex() const;

  void SetFocus();
  void Refresh();

  // Events.
  std::function<void()> Click;
  std::function<void()> DblClick;
  std::function<void(int button, int shift, double x, double y)> MouseDown;
  std::function<void(int button, int shift, double x, double y)> MouseUp;
  std::function<void(int button, int shift, double x, double y)> MouseMove;
  std::function<void(int& keyCode, int shift)> KeyDown;
  std::function<void(int& keyCode, int shift)> KeyUp;
  std::function<void(int& keyAscii)> KeyPress;
  std::function<void()> GotFocus;
  std::function<void()> LostFocus;

  // Copies the design properties of another control of the same kind (control arrays).
  virtual void CopyFrom(const Control& other);

  // Units of the coordinates this control's mouse events report (its own scale for containers).
  virtual double EventUnitsPerPixel() const;

protected:
  void SetWidget(QWidget* widget);
  // Delivers the events of an inner widget (a scroll area's viewport) as the control's own.
  void AlsoWatch(QWidget* inner);
  void ApplyGeometry();
  virtual void OnGeometryChanged() {}
  virtual void ApplyFont();
  virtual void ApplyColors() {}
  double ContainerUnitsPerPixel() const;

private:
  friend class ControlEventFilter;
  friend class Container;
  void ApplyCursor();

  Container* parent_;
  std::list<Control*>::iterator place_; // in the parent's children
  std::string name_;
  bool windowed_;
  int index_ = 0;
  QPointer<QWidget> widget_;
  QObject* filter_ = nullptr;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  std::string toolTip_;
  std::string tag_;
  int mousePointer_ = vbDefault;
  Picture mouseIcon_;
  FontSpec font_;
  Color foreColor_ = RGB(0, 0, 0);
  Color backColor_ = RGB(255, 255, 255);
};

// Something that holds controls: a form or a picture box.
class Container {
public:
  virtual ~Container();
  virtual QWidget* ClientWidget() const = 0;
  // 15 for twips, 1 for pixels.
  double UnitsPerPixel() const { return scaleMode_ == vbPixels ? 1.0 : kTwipsPerPixel; }
  int ScaleMode() const { return scaleMode_; }
  void SetScaleMode(int mode) { scaleMode_ = mode; }
  virtual Form* OwningForm() = 0;

  // Children from the back to the front.
  std::vector<Control*> Children() const { return {children_.begin(), children_.end()}; }

private:
  friend class Control;
  int scaleMode_ = vbTwips;
  // The lightweight controls, then the windowed ones, each layer from the back to the front. A
  // list, so that bringing a control forward (136 wall tiles at every hand start) moves one node.
  std::list<Control*> children_;
  std::list<Control*>::iterator firstWindowed_ = children_.end();
};

// The painted surface of images, labels, picture boxes and forms.
class Surface;

// A top-level window. Geometry is in screen twips; Width and Height are the client area.
class Form : public Container {
public:
  explicit Form(std::string name);
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  QWidget* ClientWidget() const override;
  QWidget* Window() const;
  Form* OwningForm() override { return this; }
  // The window's handle for the desktop calls (platform/desktop.h); it stays the same for the
  // form's whole life.
  int32_t hWnd() const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  void SetIcon(const Picture& icon);
  const Picture& FormPicture() const { return picture_; }
  void SetPicture(const Picture& picture);
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color c);
  // 0 none (frameless), 1 fixed single, 2 sizable, 3 fixed dialog, 4 fixed tool window.
  void SetBorderStyle(int style);
  int BorderStyle() const { return borderStyle_; }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { keyPreview_ = v; }
  int MousePointer() const { return mousePointer_; }
  void SetMousePointer(int pointer);
  void SetMouseIcon(const Picture& icon);

  double Left() const;
  double Top() const;
  double Width() const;
  double Height() const;
  void SetLeft(double v);
  void SetTop(double v);
  void SetWidth(double v);
  void SetHeight(double v);
  void Move(double left, double top);
  void Move(double left, double top, double width, double height);
  // The client area in the form's own scale.
  double ScaleWidth() const;
  double ScaleHeight() const;

  // 0 normal, 1 minimised, 2 maximised.
  int WindowState() const;
  void SetWindowState(int state);
  bool Visible() const;
  bool Loaded() const { return loaded_; }
  bool Enabled() const;
  void SetEnabled(bool v);

  // Loads the form (runs Load once), shows it and activates it. With an owner the form stays on
  // top of it. Modal (1) returns only once the form is hidden or unloaded.
  void Show(int modal = 0, Form* owner = nullptr);
  void Hide();
  void Load();
  // Runs QueryUnload and Unload (either may cancel), then hides the form and marks it unloaded.
  bool Unload();
  void SetFocus();
  void ZOrder(int position = 0);

  // Events.
  std::function<void()> OnLoad;
  std::function<void(int& cancel, int unloadMode)> OnQueryUnload;
  std::function<void(int& cancel)> OnUnload;
  std::function<void()> OnResize;
  std::function<void()> OnActivate;
  std::function<void()> OnDeactivate;
  std::function<void()> Click;
  std::function<void()> DblClick;
  std::function<void(int button, int shift, double x, double y)> MouseDown;
  std::function<void(int button, int shift, double x, double y)> MouseUp;
  std::function<void(int button, int shift, double x, double y)> MouseMove;
  std::function<void(int& keyCode, int shift)> KeyDown;
  std::function<void(int& keyCode, int shift)> KeyUp;
  std::function<void(int& keyAscii)> KeyPress;

  // Called by the event plumbing.
  void DeliverActivate();
  void DeliverDeactivate();
  void DeliverResize();
  bool DeliverClose();

private:
  std::string name_;
  std::unique_ptr<Surface> surface_;
  std::string caption_;
  Picture picture_;
  Color backColor_ = RGB(240, 240, 240);
  int borderStyle_ = 2;
  bool keyPreview_ = false;
  bool loaded_ = false;
  bool active_ = false;
  int mousePointer_ = vbDefault;
  Picture mouseIcon_;
};

// A picture box: a windowed container that shows its picture at the top left, unscaled.
class PictureBox : public Control, public Container {
public:
  PictureBox(Container* parent, std::string name);
  ~PictureBox() override;
  QWidget* ClientWidget() const override;
  Form* OwningForm() override { return ParentForm(); }

  const Picture& GetPicture() const { return picture_; }
  void SetPicture(const Picture& picture);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int style);
  double ScaleWidth() const { return Width() / ContainerUnitsPerPixel() * UnitsPerPixel(); }
  double ScaleHeight() const { return Height() / ContainerUnitsPerPixel() * UnitsPerPixel(); }

  void CopyFrom(const Control& other) override;
  double EventUnitsPerPixel() const override { return UnitsPerPixel(); }

private:
  void ApplyColors() override;
  Surface* surface_;
  Picture picture_;
  bool autoSize_ = false;
  int borderStyle_ = 0;
};

// An image: a lightweight control showing a picture, sized to it unless Stretch is set.
class Image : public Control {
public:
  Image(Container* parent, std::string name);
  const Picture& GetPicture() const { return picture_; }
  void SetPicture(const Picture& picture);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v);
  void CopyFrom(const Control& other) override;

private:
  void OnGeometryChanged() override;
  void FitToPicture();
  Surface* surface_;
  Picture picture_;
  bool stretch_ = false;
};

// A label: lightweight, shows its caption as plain text (never rich text).
class Label : public Control {
public:
  Label(Container* parent, std::string name);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // 0 left, 1 right, 2 centre.
  int Alignment() const { return alignment_; }
  void SetAlignment(int a);
  // 0 transparent, 1 opaque.
  int BackStyle() const { return backStyle_; }
  void SetBackStyle(int style);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int style);
  void CopyFrom(const Control& other) override;

private:
  void ApplyFont() override;
  void ApplyColors() override;
  void FitToText();
  Surface* surface_;
  std::string caption_;
  int alignment_ = 0;
  int backStyle_ = 1;
  bool autoSize_ = false;
  bool wordWrap_ = false;
  int borderStyle_ = 0;
};

class TextBox : public Control {
public:
  TextBox(Container* parent, std::string name, bool multiLine = false);
  std::string Text() const;
  void SetText(const std::string& text);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n);
  bool Locked() const { return locked_; }
  void SetLocked(bool v);
  bool MultiLine() const { return multiLine_; }
  int SelStart() const;
  void SetSelStart(int pos);
  int SelLength() const;
  void SetSelLength(int n);
  // Scrolls a multi-line box to its end.
  void ScrollToEnd();
  void CopyFrom(const Control& other) override;

  std::function<void()> Change;

private:
  void ApplyColors() override;
  bool multiLine_;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  int maxLength_ = 0;
  bool locked_ = false;
};

class ListBox : public Control {
public:
  ListBox(Container* parent, std::string name);
  void AddItem(const std::string& item, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const;
  std::string List(int index) const;
  void SetList(int index, const std::string& text);
  int ListIndex() const;
  void SetListIndex(int index);
  int TopIndex() const;
  void SetTopIndex(int index);
  void CopyFrom(const Control& other) override;
  // The font the rows are drawn in: the control's font, made smaller only where one line of it
  // would not fit inside the list's frame (a one-line list kept to its design height).
  QFont RowFont() const;

private:
  void ApplyFont() override;
  void OnGeometryChanged() override;
  void ApplyColors() override;
  QListWidget* list_ = nullptr;
};

class CommandButton : public Control {
public:
  CommandButton(Container* parent, std::string name);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  const Picture& GetPicture() const { return picture_; }
  // Style graphical: the button shows its picture.
  void SetPicture(const Picture& picture);
  void CopyFrom(const Control& other) override;

private:
  QPushButton* button_;
  std::string caption_;
  Picture picture_;
};

// A timer: fires OnTimer every Interval milliseconds while Enabled and Interval > 0.
class Timer {
public:
  explicit Timer(std::string name = {});
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& Name() const { return name_; }
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  // Whether the timer would fire (tests).
  bool Running() const;
  // Runs the handler as if the timer had fired (tests and callers that drive a tick by hand). An
  // error the handler leaves unhandled ends the program with the run-time error's message.
  void Fire();

  std::function<void()> OnTimer;

private:
  void Apply();
  std::string name_;
  std::unique_ptr<QTimer> timer_;
  int interval_ = 0;
  bool enabled_ = true;
};

// Key codes of KeyDown and KeyUp.
enum KeyCodes : int {
  vbKeyBack = 8,
  vbKeyTab = 9,
  vbKeyReturn = 13,
  vbKeyShift = 16,
  vbKeyControl = 17,
  vbKeyMenu = 18,
  vbKeyEscape = 27,
  vbKeySpace = 32,
  vbKeyPageUp = 33,
  vbKeyPageDown = 34,
  vbKeyEnd = 35,
  vbKeyHome = 36,
  vbKeyLeft = 37,
  vbKeyUp = 38,
  vbKeyRight = 39,
  vbKeyDown = 40,
  vbKeyInsert = 45,
  vbKeyDelete = 46,
  vbKey0 = 48,
  vbKeyA = 65,
  vbKeyF1 = 112,
  vbKeyF12 = 123,
};
// The key code for a Qt key, 0 when it has none.
int KeyCodeFromQt(int qtKey);
int ShiftMaskFromQt(Qt::KeyboardModifiers modifiers);
int ButtonFromQt(Qt::MouseButton button);
int ButtonsFromQt(Qt::MouseButtons buttons);

} // namespace dorv::platform
