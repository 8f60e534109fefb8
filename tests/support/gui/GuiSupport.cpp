/*
 * Implements the GUI test helpers: picture capture and exact-colour pixel counting, a recorder of
 * exceptions that reach the application handler, user-like input through QTest, and a scoped swap
 * of the injectable GUI services. The pixel helpers compare raw QRgb values, so images should come
 * from Snap or OnScreen, which both convert to RGB32. Recorded messages live in one function-local
 * static list, shared by the handler and its accessors, and stay until ResetRecordedExceptions
 * clears them. FakeGuiServices copies the current services when built and writes that copy back
 * when destroyed, so nested instances restore the originals only when they end in reverse order.
 */
#include "tests/support/gui/GuiSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>
#include <exception>

#include "platform/gui/Menus.h"
#include "platform/services/ExceptionHandler.h"
#include "widgets/gbOutBar.h"

QImage Snap(QWidget& widget) {
  // RGB32 stores every pixel with alpha 0xFF, as QColor::rgb() does, so pixel() values compare
  // equal to a colour's rgb().
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage OnScreen(QWidget& widget) {
  // Three fixed rounds let paints that were queued by earlier paints reach the backing store
  // before it is grabbed; the loop does not wait until the queue is idle.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  QWidget* window = widget.window();
  // The widget's rectangle in window coordinates; grabWindow returns the whole window, which is
  // then cropped to this rectangle.
  const QRect area(widget.mapTo(window, QPoint(0, 0)), widget.size());
  const QImage all = window->screen()->grabWindow(window->winId()).toImage();
  return all.copy(area).convertToFormat(QImage::Format_RGB32);
}

bool WritePicture(QWidget& window, const std::string& path) {
  window.show();
  // If exposure times out, nothing is written and the window stays shown.
  if (!QTest::qWaitForWindowExposed(&window)) return false;
  if (QWidget* focus = window.focusWidget()) focus->clearFocus();
  const bool written = Snap(window).save(QString::fromStdString(path));
  window.hide();
  return written;
}

QColor Rgb(TColor color) {
  return ToQColor(color);
}

QColor PixelAt(const QImage& image, int x, int y) {
  return QColor(image.pixel(x, y)).toRgb();
}

int CountInside(const QImage& image, const TRect& r, QColor color) {
  int n = 0;
  QRgb want = color.rgb();
  // Both loops clip r to the image, with Right and Bottom exclusive: r {-5, -5, 10, 10} on a 4x4
  // image scans x and y from 0 to 3 only.
  for (int y = std::max(0, r.Top); y < std::min(image.height(), r.Bottom); ++y) {
    for (int x = std::max(0, r.Left); x < std::min(image.width(), r.Right); ++x) {
      if (image.pixel(x, y) == want) ++n;
    }
  }
  return n;
}

int CountOutside(const QImage& image, const TRect& r, QColor color) {
  // Whole image minus inside; since CountInside clips, the part of r beyond the image removes
  // nothing.
  return CountInside(image, {0, 0, image.width(), image.height()}, color) - CountInside(image, r, color);
}

TRect BoundsOf(const QImage& image, QColor color) {
  QRgb want = color.rgb();
  // Starts inverted (Left at the width, Right at 0), so the first match sets all four edges; a
  // single match at (2, 3) gives {2, 3, 3, 4}. With no match the inverted start is empty and
  // TRect{} is returned.
  TRect b{image.width(), image.height(), 0, 0};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != want) continue;
      b.Left = std::min(b.Left, x);
      b.Top = std::min(b.Top, y);
      b.Right = std::max(b.Right, x + 1);
      b.Bottom = std::max(b.Bottom, y + 1);
    }
  }
  return IsRectEmpty(b) ? TRect{} : b;
}

// ---- the recording exception handler

namespace {

std::vector<std::string>& Recorded() {
  static std::vector<std::string> recorded;
  return recorded;
}

}  // namespace

void InstallExceptionRecorder() {
  // The handler runs while an exception is being handled; the bare throw rethrows it so its type
  // can be tested, std::exception giving what() and anything else a fixed message.
  SetApplicationExceptionHandler([] {
    try {
      throw;
    } catch (const std::exception& e) {
      Recorded().push_back(e.what());
    } catch (...) {
      Recorded().push_back("(exceção desconhecida)");
    }
  });
}

const std::vector<std::string>& RecordedExceptions() {
  return Recorded();
}

void ResetRecordedExceptions() {
  Recorded().clear();
}

// ---- windows driven as a user

void Show(QWidget& window) {
  window.show();
  window.activateWindow();
  // An ASSERT in a void helper returns only from Show; the calling test goes on after the failure.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

QTreeWidgetItem* TreeNode(const QWidget& window, std::initializer_list<const char*> path) {
  auto* tree = window.findChild<QTreeWidget*>("TreeView");
  QTreeWidgetItem* node = nullptr;
  for (const char* text : path) {
    // Without a node yet the search runs over the top-level items, and each further text searches
    // the children of the last match; with no tree the count is 0 and the first text fails.
    const int count = node ? node->childCount() : (tree ? tree->topLevelItemCount() : 0);
    QTreeWidgetItem* next = nullptr;
    for (int i = 0; i < count && !next; ++i) {
      QTreeWidgetItem* child = node ? node->child(i) : tree->topLevelItem(i);
      // The first exact match on column 0 wins; later siblings with the same text are never
      // reached.
      if (child->text(0) == QString::fromUtf8(text)) next = child;
    }
    EXPECT_NE(next, nullptr) << text;
    // Stopping at the first missing text makes the failure message name exactly that step.
    if (!next) return nullptr;
    node = next;
  }
  return node;
}

void ClickNode(QTreeWidgetItem* node) {
  QTreeWidget* tree = node->treeWidget();
  // The click point is the centre of the node's visual rectangle in viewport coordinates, so the
  // node should be on screen, not inside a collapsed parent.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
  QCoreApplication::sendPostedEvents();
}

void ClickToolbarItem(const QWidget& window, const char* listName, const std::string& caption) {
  auto* list = dynamic_cast<TGBVertListView*>(window.findChild<QWidget*>(listName));
  ASSERT_NE(list, nullptr) << listName;
  TListItems& items = list->Items();
  for (int i = 0; i < items.Count(); ++i) {
    // The matching item calls the list's OnButtonClick handler directly, with no mouse event;
    // without a handler nothing happens, and either way the search ends at the first match.
    if (items[i]->Caption() != caption) continue;
    if (list->OnButtonClick) list->OnButtonClick(list, items[i]);
    return;
  }
}

QWidget* FrameShown(const QWidget& window) {
  auto* stack = window.findChild<QStackedWidget*>("Frames");
  EXPECT_NE(stack, nullptr);
  return stack ? stack->currentWidget() : nullptr;
}

bool ItemsShown(const QWidget& window) {
  auto* panel = dynamic_cast<TControl*>(window.findChild<QWidget*>("HeaderPanelTreeView"));
  EXPECT_NE(panel, nullptr);
  // Uses the TControl's own Visible flag, not Qt's isVisible.
  return panel && panel->Visible();
}

std::vector<std::string> ControlsMeeting(const QWidget& root, const QRect& r) {
  std::vector<std::string> met;
  for (QWidget* w : root.findChildren<QWidget*>()) {
    // Only input-like widgets count; labels, frames and containers are skipped.
    const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                         qobject_cast<QTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                         qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                         qobject_cast<QAbstractButton*>(w);
    // Both rectangles are in global screen coordinates: w's top-left is mapped to the screen and
    // keeps its size.
    if (!control || !w->isVisible() || !QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).intersects(r)) continue;
    met.push_back((w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName()).toStdString());
  }
  return met;
}

namespace {

// QTest has keys for ASCII only; any other character comes as a key that
// carries its text (a surrogate pair in one), as a keyboard layout or an
// input method sends it.
void KeyClicks(QWidget* widget, const QString& text) {
  for (qsizetype i = 0; i < text.size();) {
    // A high surrogate followed by another unit is sent as one pair; e.g. in "Roçada" the R and o
    // go as real key codes and the ç as a Key_unknown event carrying its text.
    const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString c = text.mid(i, n);
    if (c.at(0).unicode() < 0x80)
      QTest::keyClicks(widget, c);
    else
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, c, Qt::NoModifier);
    i += n;
  }
}

}  // namespace

void ClickInto(QWidget* control) {
  QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

std::vector<void (*)(QWidget*)> ClicksInto() {
  return {&ClickInto,
          [](QWidget* control) {
            ClickInto(control);
            ClickInto(control);
          },
          [](QWidget* control) {
            // Focus arrives the way Tab gives it before the click lands on the already focused
            // control.
            control->setFocus(Qt::TabFocusReason);
            ClickInto(control);
          },
          [](QWidget* control) {
            ClickInto(control);
            QTest::mouseDClick(control, Qt::LeftButton, {}, control->rect().center());
            QTest::mouseRelease(control, Qt::LeftButton, {}, control->rect().center());
          }};
}

void Type(QWidget* edit, const std::string& text) {
  edit->setFocus(Qt::TabFocusReason);
  // A control that cannot take the focus fails here, and nothing is typed.
  ASSERT_TRUE(edit->hasFocus());
  // Ctrl+A selects the existing text, so the typed keys replace it instead of adding to it.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  KeyClicks(edit, QString::fromStdString(text));
}

void Keys(const std::string& text) {
  for (const QChar c : QString::fromStdString(text)) {
    // The focus widget is looked up again for each character, so "150\t" sends 1, 5 and 0 to one
    // field and the Tab moves what follows to the next control.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClicks(focus, QString(c));
  }
}

// ---- fake services

FakeGuiServices::FakeGuiServices() : saved_(GuiServices()) {
  TGuiServices& s = GuiServices();
  // The lambdas capture this and read the fields at call time, so a test can change cursorPos or
  // ctrlDown after construction.
  s.CursorPos = [this] { return cursorPos; };
  s.CtrlDown = [this] { return ctrlDown; };
  s.ControlAt = [this](TPoint p) { return controlAt ? controlAt(p) : DefaultControlAt(p); };
  // No real menu loop runs: the call records, runs onPopup if set, and returns.
  s.RunPopupMenu = [this](TPopupMenu& menu, TPoint at) {
    popups.push_back({&menu, at});
    if (onPopup) onPopup(menu);
  };
}

FakeGuiServices::~FakeGuiServices() {
  // Restores the whole saved copy, which also undoes any change made to the services while this
  // object lived.
  GuiServices() = saved_;
}
