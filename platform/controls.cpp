#include "platform/controls.h"

#include "platform/application.h"
#include "platform/desktop.h"
#include "platform/errors.h"
#include "platform/timing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace dorv::platform {

// ---------------------------------------------------------------------------------------------
// Painting

class Surface : public QWidget {
public:
  explicit Surface(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
  }

  Picture picture;
  bool stretch = false;
  bool opaque = false;
  QColor back = Qt::white;
  QString text;
  QFont textFont;
  QColor fore = Qt::black;
  int alignment = 0;
  bool wordWrap = false;
  int border = 0;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (opaque)
      p.fillRect(rect(), back);
    if (!picture.IsEmpty()) {
      if (stretch)
        p.drawPixmap(rect(), picture.Pixmap());
      else
        p.drawPixmap(0, 0, picture.Pixmap());
    }
    if (!text.isEmpty()) {
      p.setFont(textFont);
      p.setPen(fore);
      int flags = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
      // A label always breaks its text at its width; WordWrap only changes how AutoSize grows.
      flags |= Qt::AlignTop | Qt::TextWordWrap;
      p.drawText(rect(), flags, text);
    }
    if (border) {
      p.setPen(Qt::black);
      p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
  }
};

QColor ToQColor(Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QFont ToQFont(const FontSpec& spec) {
  // The design fonts 宋体, 楷体_GB2312 and the like are not installed here: the CJK font stands in.
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(spec.size * 96.0 / 72.0))));
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  font.setUnderline(spec.underline);
  return font;
}

// ---------------------------------------------------------------------------------------------
// Keys and buttons

int KeyCodeFromQt(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    return vbKeyA + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return vbKey0 + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
    return vbKeyF1 + (key - Qt::Key_F1);
  switch (key) {
  case Qt::Key_Backspace: return vbKeyBack;
  case Qt::Key_Tab: return vbKeyTab;
  case Qt::Key_Return:
  case Qt::Key_Enter: return vbKeyReturn;
  case Qt::Key_Shift: return vbKeyShift;
  case Qt::Key_Control: return vbKeyControl;
  case Qt::Key_Alt: return vbKeyMenu;
  case Qt::Key_Escape: return vbKeyEscape;
  case Qt::Key_Space: return vbKeySpace;
  case Qt::Key_PageUp: return vbKeyPageUp;
  case Qt::Key_PageDown: return vbKeyPageDown;
  case Qt::Key_End: return vbKeyEnd;
  case Qt::Key_Home: return vbKeyHome;
  case Qt::Key_Left: return vbKeyLeft;
  case Qt::Key_Up: return vbKeyUp;
  case Qt::Key_Right: return vbKeyRight;
  case Qt::Key_Down: return vbKeyDown;
  case Qt::Key_Insert: return vbKeyInsert;
  case Qt::Key_Delete: return vbKeyDelete;
  default: return 0;
  }
}

int ShiftMaskFromQt(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

int ButtonFromQt(Qt::MouseButton b) {
  switch (b) {
  case Qt::LeftButton: return 1;
  case Qt::RightButton: return 2;
  case Qt::MiddleButton: return 4;
  default: return 0;
  }
}

int ButtonsFromQt(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

namespace {

// The key event a control has already shown to its form's key preview; when Qt passes the same
// event on to the form, the form does not see it twice.
const QEvent* g_previewed = nullptr;

// KeyAscii of a key press, 0 when the key types nothing.
int KeyAsciiOf(const QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
    return 13;
  if (e->key() == Qt::Key_Backspace)
    return 8;
  if (e->key() == Qt::Key_Escape)
    return 27;
  if (e->key() == Qt::Key_Tab)
    return 9;
  QString t = e->text();
  if (t.isEmpty())
    return 0;
  return t.at(0).unicode();
}

template <typename KeyDownFn, typename KeyPressFn>
bool RunKeyHandlers(QKeyEvent* e, KeyDownFn& down, KeyDownFn& up, KeyPressFn& press) {
  int shift = ShiftMaskFromQt(e->modifiers());
  if (e->type() == QEvent::KeyPress) {
    int code = KeyCodeFromQt(e->key());
    if (down && code) {
      down(code, shift);
      if (code == 0)
        return true;
    }
    int ascii = KeyAsciiOf(e);
    if (press && ascii) {
      press(ascii);
      if (ascii == 0)
        return true;
    }
  } else if (e->type() == QEvent::KeyRelease) {
    int code = KeyCodeFromQt(e->key());
    if (up && code) {
      up(code, shift);
      if (code == 0)
        return true;
    }
  }
  return false;
}

// Runs an event's handling and gives its answer; an error it leaves unhandled ends the program here,
// before it could unwind through the toolkit (which lets no exception through), and the event
// counts as taken.
template <class Handling> bool EndingOnError(Handling&& handling) {
  try {
    return handling();
  } catch (const std::exception& e) {
    EndOnUnhandledEventError(e);
    return true;
  }
}

} // namespace

// Turns a widget's Qt events into the control's events.
class ControlEventFilter : public QObject {
public:
  ControlEventFilter(Control* control, bool synthesizeClick)
      : QObject(control->Widget()), control_(control), synthesizeClick_(synthesizeClick) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    return EndingOnError([&] { return Filter(watched, event); });
  }

  bool Filter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return Mouse(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return Key(watched, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
      if (control_->GotFocus)
        control_->GotFocus();
      return false;
    case QEvent::FocusOut:
      if (control_->LostFocus)
        control_->LostFocus();
      return false;
    default: return false;
    }
  }

private:
  bool Mouse(QWidget* watched, QMouseEvent* e) {
    if (!control_->Enabled())
      return false;
    QPointF pos = watched->mapTo(control_->Widget(), e->position().toPoint());
    double upp = control_->EventUnitsPerPixel();
    double x = pos.x() * upp, y = pos.y() * upp;
    int shift = ShiftMaskFromQt(e->modifiers());
    switch (e->type()) {
    case QEvent::MouseButtonPress:
      pressed_ = e->button();
      if (control_->MouseDown)
        control_->MouseDown(ButtonFromQt(e->button()), shift, x, y);
      break;
    case QEvent::MouseButtonRelease: {
      bool wasPressed = pressed_ == e->button();
      pressed_ = Qt::NoButton;
      if (control_->MouseUp)
        control_->MouseUp(ButtonFromQt(e->button()), shift, x, y);
      if (synthesizeClick_ && wasPressed && e->button() == Qt::LeftButton &&
          control_->Widget()->rect().contains(pos.toPoint()) && control_->Click)
        control_->Click();
      break;
    }
    case QEvent::MouseButtonDblClick:
      pressed_ = e->button();
      if (e->button() == Qt::LeftButton && control_->DblClick)
        control_->DblClick();
      break;
    default:
      if (control_->MouseMove)
        control_->MouseMove(ButtonsFromQt(e->buttons()), shift, x, y);
      break;
    }
    // The mouse belongs to the control under it: an image, label or picture box keeps its events
    // from its container, so a click on a tile or button is no click on the table behind it.
    // Native controls (text boxes, lists) handle the event themselves.
    return synthesizeClick_;
  }

  bool Key(QObject* watched, QKeyEvent* e) {
    Form* form = control_->ParentForm();
    if (form && form->KeyPreview()) {
      g_previewed = e;
      if (RunKeyHandlers(e, form->KeyDown, form->KeyUp, form->KeyPress))
        return true;
    }
    if (RunKeyHandlers(e, control_->KeyDown, control_->KeyUp, control_->KeyPress))
      return true;
    // A key belongs to the control that has the focus: the widget gets it as usual (a text box
    // types it), but one it does not use must not go on to the container's handlers too.
    watched->event(e);
    e->accept();
    return true;
  }

  Control* control_;
  bool synthesizeClick_;
  Qt::MouseButton pressed_ = Qt::NoButton;
};

// Turns the window's Qt events into the form's events.
class FormEventFilter : public QObject {
public:
  explicit FormEventFilter(Form* form, QWidget* window) : QObject(window), form_(form) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    return EndingOnError([&] { return Filter(watched, event); });
  }

  bool Filter(QObject* watched, QEvent* event) {
    if (watched != form_->Window())
      return false;
    switch (event->type()) {
    case QEvent::Close:
      if (!form_->DeliverClose())
        event->ignore();
      else
        event->accept();
      return true;
    case QEvent::WindowActivate: form_->DeliverActivate(); return false;
    case QEvent::WindowDeactivate: form_->DeliverDeactivate(); return false;
    case QEvent::Resize: form_->DeliverResize(); return false;
    case QEvent::WindowStateChange: {
      // Minimising and restoring keep the size, so no resize event comes; the window's Resize
      // event is raised for them all the same.
      auto* e = static_cast<QWindowStateChangeEvent*>(event);
      bool wasMinimized = e->oldState() & Qt::WindowMinimized;
      if (wasMinimized != form_->Window()->isMinimized())
        form_->DeliverResize();
      return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      if (event == g_previewed)
        return false;
      return RunKeyHandlers(static_cast<QKeyEvent*>(event), form_->KeyDown, form_->KeyUp, form_->KeyPress);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      double upp = form_->UnitsPerPixel();
      double x = e->position().x() * upp, y = e->position().y() * upp;
      int shift = ShiftMaskFromQt(e->modifiers());
      if (event->type() == QEvent::MouseButtonPress && form_->MouseDown)
        form_->MouseDown(ButtonFromQt(e->button()), shift, x, y);
      else if (event->type() == QEvent::MouseButtonRelease) {
        if (form_->MouseUp)
          form_->MouseUp(ButtonFromQt(e->button()), shift, x, y);
        if (e->button() == Qt::LeftButton && form_->Click)
          form_->Click();
      } else if (event->type() == QEvent::MouseButtonDblClick && form_->DblClick)
        form_->DblClick();
      else if (event->type() == QEvent::MouseMove && form_->MouseMove)
        form_->MouseMove(ButtonsFromQt(e->buttons()), shift, x, y);
      return false;
    }
    default: return false;
    }
  }

private:
  Form* form_;
};

namespace {

QCursor CursorFor(int pointer, const Picture& icon) {
  switch (pointer) {
  case vbArrow: return Qt::ArrowCursor;
  case vbCrosshair: return Qt::CrossCursor;
  case vbIbeam: return Qt::IBeamCursor;
  case vbSizeAll: return Qt::SizeAllCursor;
  case vbHourglass: return Qt::WaitCursor;
  case vbNoDrop: return Qt::ForbiddenCursor;
  case vbArrowHourglass: return Qt::BusyCursor;
  case vbSizePointer: return Qt::SizeAllCursor;
  case vbCustom:
    if (!icon.IsEmpty())
      return QCursor(icon.Pixmap(), 0, 0);
    return Qt::ArrowCursor;
  default: return Qt::ArrowCursor;
  }
}

// Whole pixels, halves to even as the toolkit rounds scaled values.
int Px(double units, double upp) { return static_cast<int>(std::nearbyint(units / upp)); }

} // namespace

// ---------------------------------------------------------------------------------------------
// Control

Control::Control(Container* parent, std::string name, bool windowed)
    : parent_(parent), name_(std::move(name)), windowed_(windowed) {
  if (!parent_)
    return;
  // A new control stands at the front of its layer.
  auto& c = parent_->children_;
  auto& firstWindowed = parent_->firstWindowed_;
  place_ = c.insert(windowed_ ? c.end() : firstWindowed, this);
  if (windowed_ && firstWindowed == c.end())
    firstWindowed = place_;
}

Control::~Control() {
  if (parent_) {
    if (parent_->firstWindowed_ == place_)
      ++parent_->firstWindowed_;
    parent_->children_.erase(place_);
  }
  delete widget_.data();
}

Form* Control::ParentForm() const { return parent_ ? parent_->OwningForm() : nullptr; }

double Control::ContainerUnitsPerPixel() const { return parent_ ? parent_->UnitsPerPixel() : 1.0; }
double Control::EventUnitsPerPixel() const { return ContainerUnitsPerPixel(); }

void Control::SetWidget(QWidget* widget) {
  widget_ = widget;
  widget->setMouseTracking(true);
  filter_ = new ControlEventFilter(this, !windowed_ || dynamic_cast<Container*>(this));
  widget->installEventFilter(filter_);
  // New controls go to the front of their layer.
  ZOrder(0);
  ApplyGeometry();
  ApplyFont();
  ApplyColors();
  widget->setVisible(visible_);
}

void Control::AlsoWatch(QWidget* inner) {
  inner->setMouseTracking(true);
  inner->installEventFilter(filter_);
}

void Control::ApplyGeometry() {
  if (!widget_)
    return;
  double upp = ContainerUnitsPerPixel();
  widget_->setGeometry(Px(left_, upp), Px(top_, upp), std::max(0, Px(width_, upp)), std::max(0, Px(height_, upp)));
}

void Control::SetLeft(double v) {
  left_ = v;
  ApplyGeometry();
}
void Control::SetTop(double v) {
  top_ = v;
  ApplyGeometry();
}
void Control::SetWidth(double v) {
  width_ = v;
  ApplyGeometry();
  OnGeometryChanged();
}
void Control::SetHeight(double v) {
  height_ = v;
  ApplyGeometry();
  OnGeometryChanged();
}
void Control::Move(double left, double top) {
  left_ = left;
  top_ = top;
  ApplyGeometry();
}
void Control::Move(double left, double top, double width, double height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  ApplyGeometry();
  OnGeometryChanged();
}

void Control::SetVisible(bool v) {
  visible_ = v;
  if (widget_)
    widget_->setVisible(v);
}

void Control::SetEnabled(bool v) {
  enabled_ = v;
  if (widget_)
    widget_->setEnabled(v);
}

void Control::SetToolTipText(const std::string& text) {
  toolTip_ = text;
  if (widget_)
    widget_->setToolTip(text.empty() ? QString() : QString::fromStdString(text).toHtmlEscaped());
}

void Control::SetMousePointer(int pointer) {
  mousePointer_ = pointer;
  ApplyCursor();
}

void Control::SetMouseIcon(const Picture& icon) {
  mouseIcon_ = icon;
  ApplyCursor();
}

void Control::ApplyCursor() {
  if (!widget_)
    return;
  if (mousePointer_ == vbDefault)
    widget_->unsetCursor();
  else
    widget_->setCursor(CursorFor(mousePointer_, mouseIcon_));
}

void Control::SetFont(const FontSpec& font) {
  font_ = font;
  ApplyFont();
}

void Control::ApplyFont() {
  if (widget_)
    widget_->setFont(ToQFont(font_));
}

void Control::SetForeColor(Color c) {
  foreColor_ = c;
  ApplyColors();
}

void Control::SetBackColor(Color c) {
  backColor_ = c;
  ApplyColors();
}

void Control::ZOrder(int position) {
  if (!parent_ || !widget_)
    return;
  auto& c = parent_->children_;
  auto& firstWindowed = parent_->firstWindowed_;
  if (firstWindowed == place_)
    ++firstWindowed;
  // Windowed controls stay above every lightweight one.
  auto layerBegin = windowed_ ? firstWindowed : c.begin();
  auto layerEnd = windowed_ ? c.end() : firstWindowed;
  c.splice(position == 0 ? layerEnd : layerBegin, c, place_);
  if (windowed_ && (position != 0 || firstWindowed == c.end()))
    firstWindowed = place_;
  // Stack the widget directly under its new upper neighbour, or on top when it has none.
  Control* above = nullptr;
  for (auto it = std::next(place_); it != c.end(); ++it)
    if ((*it)->widget_) {
      above = *it;
      break;
    }
  if (above)
    widget_->stackUnder(above->widget_);
  else
    widget_->raise();
}

int Control::ZIndex() const {
  if (!parent_)
    return 0;
  return static_cast<int>(std::distance(parent_->children_.begin(), place_));
}

void Control::SetFocus() {
  if (widget_)
    widget_->setFocus(Qt::OtherFocusReason);
}

void Control::Refresh() {
  if (widget_)
    widget_->update();
}

void Control::CopyFrom(const Control& o) {
  left_ = o.left_;
  top_ = o.top_;
  width_ = o.width_;
  height_ = o.height_;
  enabled_ = o.enabled_;
  toolTip_ = o.toolTip_;
  tag_ = o.tag_;
  mousePointer_ = o.mousePointer_;
  mouseIcon_ = o.mouseIcon_;
  font_ = o.font_;
  foreColor_ = o.foreColor_;
  backColor_ = o.backColor_;
  ApplyGeometry();
  SetEnabled(enabled_);
  SetToolTipText(toolTip_);
  ApplyCursor();
  ApplyFont();
  ApplyColors();
}

// ---------------------------------------------------------------------------------------------
// Container

Container::~Container() {
  for (Control* c : children_)
    c->parent_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Form

Form::Form(std::string name) : name_(std::move(name)), surface_(std::make_unique<Surface>(nullptr)) {
  surface_->opaque = true;
  surface_->back = ToQColor(backColor_);
  surface_->setAttribute(Qt::WA_NoSystemBackground, false);
  surface_->setFocusPolicy(Qt::StrongFocus);
  surface_->installEventFilter(new FormEventFilter(this, surface_.get()));
  surface_->setObjectName(QString::fromStdString(name_));
  surface_->resize(320, 240);
  RegisterWindow(*this);
}

Form::~Form() {
  // Controls are members of the derived window class and go first; their widgets are ours.
  UnregisterWindow(*this);
}

QWidget* Form::ClientWidget() const { return surface_.get(); }
QWidget* Form::Window() const { return surface_.get(); }

void Form::SetCaption(const std::string& caption) {
  caption_ = caption;
  surface_->setWindowTitle(QString::fromStdString(caption));
}

void Form::SetIcon(const Picture& icon) {
  if (!icon.IsEmpty())
    surface_->setWindowIcon(icon.Icon());
}

void Form::SetPicture(const Picture& picture) {
  picture_ = picture;
  surface_->picture = picture;
  surface_->update();
}

void Form::SetBackColor(Color c) {
  backColor_ = c;
  surface_->back = ToQColor(c);
  surface_->update();
}

void Form::SetBorderStyle(int style) {
  borderStyle_ = style;
  Qt::WindowFlags flags = surface_->windowFlags() & ~Qt::WindowType_Mask;
  flags |= Qt::Window;
  if (style == 0)
    flags |= Qt::FramelessWindowHint;
  else
    flags &= ~Qt::FramelessWindowHint;
  if (style == 4)
    flags |= Qt::Tool;
  bool visible = surface_->isVisible();
  surface_->setWindowFlags(flags);
  if (visible)
    surface_->show();
}

void Form::SetMousePointer(int pointer) {
  mousePointer_ = pointer;
  if (pointer == vbDefault)
    surface_->unsetCursor();
  else
    surface_->setCursor(CursorFor(pointer, mouseIcon_));
}

void Form::SetMouseIcon(const Picture& icon) {
  mouseIcon_ = icon;
  SetMousePointer(mousePointer_);
}

double Form::Left() const { return surface_->x() * double(kTwipsPerPixel); }
double Form::Top() const { return surface_->y() * double(kTwipsPerPixel); }
double Form::Width() const { return surface_->width() * double(kTwipsPerPixel); }
double Form::Height() const { return surface_->height() * double(kTwipsPerPixel); }
void Form::SetLeft(double v) { surface_->move(Px(v, kTwipsPerPixel), surface_->y()); }
void Form::SetTop(double v) { surface_->move(surface_->x(), Px(v, kTwipsPerPixel)); }
void Form::SetWidth(double v) { surface_->resize(std::max(1, Px(v, kTwipsPerPixel)), surface_->height()); }
void Form::SetHeight(double v) { surface_->resize(surface_->width(), std::max(1, Px(v, kTwipsPerPixel))); }
void Form::Move(double left, double top) { surface_->move(Px(left, kTwipsPerPixel), Px(top, kTwipsPerPixel)); }
void Form::Move(double left, double top, double width, double height) {
  Move(left, top);
  surface_->resize(std::max(1, Px(width, kTwipsPerPixel)), std::max(1, Px(height, kTwipsPerPixel)));
}
double Form::ScaleWidth() const { return surface_->width() * UnitsPerPixel(); }
double Form::ScaleHeight() const { return surface_->height() * UnitsPerPixel(); }

int Form::WindowState() const {
  Qt::WindowStates s = surface_->windowState();
  if (s & Qt::WindowMinimized)
    return 1;
  if (s & Qt::WindowMaximized)
    return 2;
  return 0;
}

void Form::SetWindowState(int state) {
  Qt::WindowStates s = surface_->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (state == 1)
    s |= Qt::WindowMinimized;
  else if (state == 2)
    s |= Qt::WindowMaximized;
  surface_->setWindowState(s);
}

bool Form::Visible() const { return surface_->isVisible(); }
bool Form::Enabled() const { return surface_->isEnabled(); }
void Form::SetEnabled(bool v) { surface_->setEnabled(v); }

void Form::Load() {
  if (loaded_)
    return;
  loaded_ = true;
  if (OnLoad)
    OnLoad();
}

void Form::Show(int modal, Form* owner) {
  Load();
  if (!loaded_) // Load unloaded it again
    return;
  // The owner is only the window this one stays above, not a parent: each form keeps its own
  // window for its whole life, so either may be destroyed first.
  if (owner) {
    surface_->winId();
    owner->Window()->winId();
    surface_->windowHandle()->setTransientParent(owner->Window()->windowHandle());
  }
  if (modal)
    surface_->setWindowModality(Qt::ApplicationModal);
  surface_->show();
  surface_->raise();
  surface_->activateWindow();
  DeliverActivate();
  if (modal) {
    while (surface_->isVisible() && loaded_)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 50);
    surface_->setWindowModality(Qt::NonModal);
  }
}

void Form::Hide() {
  surface_->hide();
  active_ = false;
}

bool Form::Unload() {
  if (!loaded_)
    return true;
  int cancel = 0;
  if (OnQueryUnload)
    OnQueryUnload(cancel, 1);
  if (cancel)
    return false;
  if (OnUnload)
    OnUnload(cancel);
  if (cancel)
    return false;
  loaded_ = false;
  Hide();
  return true;
}

bool Form::DeliverClose() {
  if (!loaded_)
    return true;
  int cancel = 0;
  if (OnQueryUnload)
    OnQueryUnload(cancel, 0);
  if (cancel)
    return false;
  if (OnUnload)
    OnUnload(cancel);
  if (cancel)
    return false;
  loaded_ = false;
  active_ = false;
  return true;
}

void Form::SetFocus() {
  surface_->activateWindow();
  surface_->setFocus(Qt::OtherFocusReason);
}

void Form::ZOrder(int position) {
  if (position == 0)
    surface_->raise();
  else
    surface_->lower();
}

void Form::DeliverActivate() {
  if (active_)
    return;
  active_ = true;
  if (OnActivate)
    OnActivate();
}

void Form::DeliverDeactivate() {
  if (!active_)
    return;
  active_ = false;
  if (OnDeactivate)
    OnDeactivate();
}

void Form::DeliverResize() {
  if (OnResize)
    OnResize();
}

// ---------------------------------------------------------------------------------------------
// PictureBox

PictureBox::PictureBox(Container* parent, std::string name) : Control(parent, std::move(name), true) {
  SetScaleMode(vbPixels);
  surface_ = new Surface(parent ? parent->ClientWidget() : nullptr);
  surface_->opaque = true;
  // A picture box takes the focus when clicked, so the table's own key handler gets the keys.
  surface_->setFocusPolicy(Qt::StrongFocus);
  SetWidget(surface_);
}

PictureBox::~PictureBox() = default;

QWidget* PictureBox::ClientWidget() const { return surface_; }

void PictureBox::SetPicture(const Picture& picture) {
  picture_ = picture;
  surface_->picture = picture;
  if (autoSize_ && !picture.IsEmpty())
    Move(Left(), Top(), picture.Width() * ContainerUnitsPerPixel(), picture.Height() * ContainerUnitsPerPixel());
  surface_->update();
}

void PictureBox::SetAutoSize(bool v) {
  autoSize_ = v;
  SetPicture(picture_);
}

void PictureBox::SetBorderStyle(int style) {
  borderStyle_ = style;
  surface_->border = style;
  surface_->update();
}

void PictureBox::ApplyColors() {
  surface_->back = ToQColor(BackColor());
  surface_->update();
}

void PictureBox::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  if (auto* o = dynamic_cast<const PictureBox*>(&other)) {
    SetScaleMode(o->ScaleMode());
    autoSize_ = o->autoSize_;
    SetBorderStyle(o->borderStyle_);
    SetPicture(o->picture_);
  }
}

// ---------------------------------------------------------------------------------------------
// Image

Image::Image(Container* parent, std::string name) : Control(parent, std::move(name), false) {
  surface_ = new Surface(parent ? parent->ClientWidget() : nullptr);
  surface_->setAttribute(Qt::WA_TranslucentBackground);
  SetWidget(surface_);
}

void Image::SetPicture(const Picture& picture) {
  picture_ = picture;
  surface_->picture = picture;
  FitToPicture();
  surface_->update();
}

void Image::SetStretch(bool v) {
  stretch_ = v;
  surface_->stretch = v;
  FitToPicture();
  surface_->update();
}

void Image::FitToPicture() {
  // Without Stretch an image takes its picture's size, as the toolkit's image control does.
  if (!stretch_ && !picture_.IsEmpty()) {
    double upp = ContainerUnitsPerPixel();
    if (Width() != picture_.Width() * upp || Height() != picture_.Height() * upp)
      Move(Left(), Top(), picture_.Width() * upp, picture_.Height() * upp);
  }
}

void Image::OnGeometryChanged() { surface_->update(); }

void Image::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  if (auto* o = dynamic_cast<const Image*>(&other)) {
    stretch_ = o->stretch_;
    surface_->stretch = stretch_;
    picture_ = o->picture_;
    surface_->picture = picture_;
    surface_->update();
  }
}

// ---------------------------------------------------------------------------------------------
// Label

Label::Label(Container* parent, std::string name) : Control(parent, std::move(name), false) {
  surface_ = new Surface(parent ? parent->ClientWidget() : nullptr);
  SetWidget(surface_);
  surface_->opaque = backStyle_ == 1;
  surface_->wordWrap = true;
}

void Label::SetCaption(const std::string& caption) {
  caption_ = caption;
  surface_->text = QString::fromStdString(caption);
  FitToText();
  surface_->update();
}

void Label::SetAlignment(int a) {
  alignment_ = a;
  surface_->alignment = a;
  surface_->update();
}

void Label::SetBackStyle(int style) {
  backStyle_ = style;
  surface_->opaque = style == 1;
  surface_->update();
}

void Label::SetAutoSize(bool v) {
  autoSize_ = v;
  FitToText();
}

void Label::SetWordWrap(bool v) {
  wordWrap_ = v;
  surface_->wordWrap = v;
  FitToText();
  surface_->update();
}

void Label::SetBorderStyle(int style) {
  borderStyle_ = style;
  surface_->border = style;
  surface_->update();
}

void Label::FitToText() {
  if (!autoSize_)
    return;
  QFontMetrics fm(ToQFont(Font()));
  double upp = ContainerUnitsPerPixel();
  QString text = QString::fromStdString(caption_);
  if (wordWrap_) {
    QRect r = fm.boundingRect(QRect(0, 0, std::max(1, int(Width() / upp)), 100000), Qt::TextWordWrap, text);
    Move(Left(), Top(), Width(), r.height() * upp);
  } else {
    QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, text);
    Move(Left(), Top(), r.width() * upp, std::max(r.height(), fm.height()) * upp);
  }
}

void Label::ApplyFont() {
  Control::ApplyFont();
  surface_->textFont = ToQFont(Font());
  FitToText();
  surface_->update();
}

void Label::ApplyColors() {
  surface_->fore = ToQColor(ForeColor());
  surface_->back = ToQColor(BackColor());
  surface_->update();
}

void Label::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  if (auto* o = dynamic_cast<const Label*>(&other)) {
    SetAlignment(o->alignment_);
    SetBackStyle(o->backStyle_);
    SetWordWrap(o->wordWrap_);
    SetBorderStyle(o->borderStyle_);
    autoSize_ = o->autoSize_;
    SetCaption(o->caption_);
  }
}

// ---------------------------------------------------------------------------------------------
// TextBox

TextBox::TextBox(Container* parent, std::string name, bool multiLine)
    : Control(parent, std::move(name), true), multiLine_(multiLine) {
  QWidget* host = parent ? parent->ClientWidget() : nullptr;
  if (multiLine_) {
    text_ = new QPlainTextEdit(host);
    QObject::connect(text_, &QPlainTextEdit::textChanged, [this] {
      if (Change)
        Change();
    });
    SetWidget(text_);
    AlsoWatch(text_->viewport());
  } else {
    line_ = new QLineEdit(host);
    line_->setFrame(false);
    QObject::connect(line_, &QLineEdit::textChanged, [this] {
      if (Change)
        Change();
    });
    SetWidget(line_);
  }
}

std::string TextBox::Text() const {
  return (multiLine_ ? text_->toPlainText() : line_->text()).toStdString();
}

void TextBox::SetText(const std::string& text) {
  QString t = QString::fromStdString(text);
  if (multiLine_)
    text_->setPlainText(t);
  else
    line_->setText(t);
}

void TextBox::SetMaxLength(int n) {
  maxLength_ = n;
  if (line_)
    line_->setMaxLength(n > 0 ? n : 32767);
}

void TextBox::SetLocked(bool v) {
  locked_ = v;
  if (multiLine_)
    text_->setReadOnly(v);
  else
    line_->setReadOnly(v);
}

int TextBox::SelStart() const {
  if (multiLine_)
    return text_->textCursor().selectionStart();
  return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
}

void TextBox::SetSelStart(int pos) {
  if (multiLine_) {
    QTextCursor c = text_->textCursor();
    c.setPosition(std::clamp(pos, 0, int(text_->toPlainText().size())));
    text_->setTextCursor(c);
  } else {
    line_->setCursorPosition(pos);
  }
}

int TextBox::SelLength() const {
  if (multiLine_) {
    QTextCursor c = text_->textCursor();
    return c.selectionEnd() - c.selectionStart();
  }
  return int(line_->selectedText().size());
}

void TextBox::SetSelLength(int n) {
  int start = SelStart();
  if (multiLine_) {
    QTextCursor c = text_->textCursor();
    c.setPosition(start);
    c.setPosition(std::clamp(start + n, 0, int(text_->toPlainText().size())), QTextCursor::KeepAnchor);
    text_->setTextCursor(c);
  } else {
    line_->setSelection(start, n);
  }
}

void TextBox::ScrollToEnd() {
  if (multiLine_)
    text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
}

void TextBox::ApplyColors() {
  QWidget* w = Widget();
  if (!w)
    return;
  QPalette p = w->palette();
  p.setColor(QPalette::Text, ToQColor(ForeColor()));
  p.setColor(QPalette::Base, ToQColor(BackColor()));
  w->setPalette(p);
}

void TextBox::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  if (auto* o = dynamic_cast<const TextBox*>(&other)) {
    SetMaxLength(o->maxLength_);
    SetLocked(o->locked_);
    SetText(o->Text());
  }
}

// ---------------------------------------------------------------------------------------------
// ListBox

namespace {

// A list taking the focus keeps its selection: the toolkit's list box shows no line as chosen
// (ListIndex -1) until the user or the program chooses one, where Qt's view would make its first
// line the current one.
class ListWidget : public QListWidget {
public:
  using QListWidget::QListWidget;

protected:
  void focusInEvent(QFocusEvent* event) override {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
  }
};

// Rows as tall as their font's line, the text one pixel in from the frame, as the design's list
// boxes draw them (the style's own item padding would clip a line kept to the design's height).
class ListRows : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QFontMetrics fm(option.font);
    return {fm.horizontalAdvance(index.data().toString()) + 2, fm.height()};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    if (selected)
      p->fillRect(option.rect, option.palette.highlight());
    p->save();
    p->setFont(option.font);
    p->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
    p->drawText(option.rect.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                index.data().toString());
    p->restore();
  }
};

} // namespace

ListBox::ListBox(Container* parent, std::string name) : Control(parent, std::move(name), true) {
  list_ = new ListWidget(parent ? parent->ClientWidget() : nullptr);
  list_->setItemDelegate(new ListRows(list_));
  list_->setUniformItemSizes(true);
  // Like the design's list boxes, a line wider than the list is cut, not scrolled.
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QObject::connect(list_, &QListWidget::currentRowChanged, [this](int) {
    if (Click)
      Click();
  });
  SetWidget(list_);
  AlsoWatch(list_->viewport());
}

void ListBox::AddItem(const std::string& item, int index) {
  if (index < 0 || index > list_->count())
    index = list_->count();
  list_->insertItem(index, QString::fromStdString(item));
}

void ListBox::RemoveItem(int index) {
  CheckIndex(index, 0, list_->count() - 1);
  delete list_->takeItem(index);
}

void ListBox::Clear() { list_->clear(); }
int ListBox::ListCount() const { return list_->count(); }

std::string ListBox::List(int index) const {
  if (index < 0 || index >= list_->count())
    return {};
  return list_->item(index)->text().toStdString();
}

void ListBox::SetList(int index, const std::string& text) {
  CheckIndex(index, 0, list_->count() - 1);
  list_->item(index)->setText(QString::fromStdString(text));
}

int ListBox::ListIndex() const { return list_->currentRow(); }

void ListBox::SetListIndex(int index) {
  CheckIndex(index, -1, list_->count() - 1);
  list_->setCurrentRow(index);
}

int ListBox::TopIndex() const {
  QListWidgetItem* item = list_->itemAt(0, 0);
  return item ? list_->row(item) : 0;
}

void ListBox::SetTopIndex(int index) {
  if (index >= 0 && index < list_->count())
    list_->scrollToItem(list_->item(index), QAbstractItemView::PositionAtTop);
}

QFont ListBox::RowFont() const {
  QFont font = ToQFont(Font());
  const int inner = list_->height() - 2 * list_->frameWidth();
  if (inner <= 0)
    return font;
  // The stand-in CJK font's line is taller than the design font's at the same size.
  while (font.pixelSize() > 6 && QFontMetricsF(font).height() > inner)
    font.setPixelSize(font.pixelSize() - 1);
  return font;
}

void ListBox::ApplyFont() {
  if (list_)
    list_->setFont(RowFont());
}

void ListBox::OnGeometryChanged() { ApplyFont(); }

void ListBox::ApplyColors() {
  QPalette p = list_->palette();
  p.setColor(QPalette::Text, ToQColor(ForeColor()));
  p.setColor(QPalette::Base, ToQColor(BackColor()));
  list_->setPalette(p);
}

void ListBox::CopyFrom(const Control& other) { Control::CopyFrom(other); }

// ---------------------------------------------------------------------------------------------
// CommandButton

CommandButton::CommandButton(Container* parent, std::string name) : Control(parent, std::move(name), true) {
  button_ = new QPushButton(parent ? parent->ClientWidget() : nullptr);
  QObject::connect(button_, &QPushButton::clicked, [this] {
    if (Click)
      Click();
  });
  SetWidget(button_);
  SetBackColor(RGB(240, 240, 240));
}

void CommandButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  button_->setText(QString::fromStdString(caption).replace('&', QStringLiteral("&&")));
}

void CommandButton::SetPicture(const Picture& picture) {
  picture_ = picture;
  button_->setIcon(picture.IsEmpty() ? QIcon() : QIcon(picture.Pixmap()));
  if (!picture.IsEmpty())
    button_->setIconSize(picture.Pixmap().size());
}

void CommandButton::CopyFrom(const Control& other) {
  Control::CopyFrom(other);
  if (auto* o = dynamic_cast<const CommandButton*>(&other)) {
    SetCaption(o->caption_);
    SetPicture(o->picture_);
  }
}

// ---------------------------------------------------------------------------------------------
// Timer

Timer::Timer(std::string name) : name_(std::move(name)), timer_(std::make_unique<QTimer>()) {
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { Fire(); });
}

Timer::~Timer() = default;

void Timer::SetInterval(int ms) {
  if (ms < 0)
    ms = 0;
  interval_ = ms;
  Apply();
}

void Timer::SetEnabled(bool v) {
  if (enabled_ == v)
    return;
  enabled_ = v;
  Apply();
}

bool Timer::Running() const { return enabled_ && interval_ > 0; }

void Timer::Apply() {
  if (Running() && !TimersDrivenByHand())
    timer_->start(interval_);
  else
    timer_->stop();
}

void Timer::Fire() {
  if (!OnTimer)
    return;
  EndingOnError([this] {
    OnTimer();
    return true;
  });
}

} // namespace dorv::platform
