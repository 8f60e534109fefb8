/*
 * Implements the data-aware Qt controls declared in the header. Each constructor wires the field
 * link's callbacks to Reload, UpdateAppearance or Write, then binds the source and the field and
 * loads once. The edit and the memo share DbTextControl: their key and focus handlers call
 * BeforeTyping, AfterUserChange, ReturnPressed, EscapePressed, FocusEntered and FocusLeft, which
 * enter edit state, mark the link modified and write through SetFieldText. The loading_ flag is
 * raised while text comes from the field, so a load is never taken for typing. Failures in event
 * handlers go through Guard; a refused text on a mouse focus change is reported by a queued call
 * instead.
 */
#include "platform/dbctrls/DbControls.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <algorithm>
#include <exception>

#include "platform/gui/Guard.h"
#include "platform/gui/QtTypes.h"
#include "platform/rtl/ValueScope.h"

namespace {

bool IsReturn(const QKeyEvent* e) {
  // The keypad modifier is masked out because keypad Enter carries it; any other modifier makes it
  // a different key, so Ctrl+Return gives false.
  return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
         (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsEscape(const QKeyEvent* e) {
  return e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier;
}

// A key that may change an edit's text.
bool MayModify(const QKeyEvent* e) {
  // Shortcuts such as Ctrl+V carry a control character as text, so the printable check below would
  // miss them; they are matched first.
  if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Undo) ||
      e->matches(QKeySequence::Redo) || e->matches(QKeySequence::DeleteEndOfWord) ||
      e->matches(QKeySequence::DeleteStartOfWord) || e->matches(QKeySequence::DeleteEndOfLine))
    return true;
  if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) return true;
  const QString text = e->text();
  // Arrows and function keys have empty text and are not counted as modifying.
  return !text.isEmpty() && text.at(0).isPrint();
}

// Qt's limit for a line edit without one.
constexpr int kNoMaxLength = 32767;

// Qt moves the focus on a mouse press before the press reaches the widget
// clicked; this drops that press, so the click that met a refused text does
// nothing more (no button click, no tree selection). Gone when the event
// loop runs again.
class PressSwallower : public QObject {
public:
  // The queued deleteLater destroys the filter on the next event loop pass even if no press
  // arrives, which ends the filtering.
  explicit PressSwallower(QObject* parent) : QObject(parent) {
    QMetaObject::invokeMethod(this, &QObject::deleteLater, Qt::QueuedConnection);
  }

protected:
  // Only the first press or double-click aimed at a widget is eaten; the filter removes itself at
  // once, so later presses pass.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
    QCoreApplication::instance()->removeEventFilter(this);
    event->accept();
    return true;
  }
};

void SwallowPressBeingDelivered() {
  QCoreApplication* app = QCoreApplication::instance();
  // Parented to the application, so the filter object is owned even before its queued deletion
  // runs.
  if (app) app->installEventFilter(new PressSwallower(app));
}

// Reported once the focus is back and the press is over: a message box in
// the middle of Qt's focus change would leave the focus elsewhere.
void ReportLater(std::exception_ptr failure) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  // The queued call runs after the focus change and the press are done; Guard receives the
  // rethrown failure there.
  QMetaObject::invokeMethod(
      app, [failure] { Guard([&] { std::rethrow_exception(failure); }); }, Qt::QueuedConnection);
}

}  // namespace

void SetFieldText(TField& field, const std::string& text, const std::string& label) {
  // Only EConvertError is reworded; anything else the field raises passes unchanged.
  try {
    field.SetText(text);
  } catch (const EConvertError& e) {
    // The field names itself by its own label, last; the user knows it by this one.
    const std::string own = " campo " + field.DisplayName();
    const std::string& message = e.Message();
    // Without a label, or when the message does not end with the own suffix, the original
    // exception is rethrown untouched.
    if (label.empty() || message.size() < own.size() ||
        message.compare(message.size() - own.size(), own.size(), own) != 0)
      throw;
    // The field's own name is cut off and the label put in its place: a message ending in " campo
    // VOL" with label "Volume" ends in " campo Volume".
    throw EConvertError(message.substr(0, message.size() - own.size()) + " campo " + label);
  }
}

// ---- DbFieldControl ----

void DbFieldControl::SetDataField(const std::string& name) {
  link_.SetFieldName(name);
  // The name is stored before the check; on an inactive link nothing is checked, so a missing name
  // raises nothing until later.
  if (!name.empty() && link_.Active() && !link_.Field()) throw EDatabaseError(FieldNotFoundMessage(name));
}

// ---- DbTextControl ----

DbTextControl::DbTextControl() {
  // Active and editing changes only alter read-only state and length limit; a data change reloads
  // the text; an update request writes it.
  link_.OnActiveChange = [this] { UpdateAppearance(); };
  link_.OnDataChange = [this] { Reload(); };
  link_.OnEditingChange = [this] { UpdateAppearance(); };
  link_.OnUpdateData = [this] { Write(); };
}

void DbTextControl::CommitPendingEdit() {
  link_.UpdateRecord();
}

void DbTextControl::Write() {
  TField* field = link_.Field();
  if (!field) return;
  // Unbound, nothing is written and nothing is raised.
  SetFieldText(*field, EditorText(), FieldLabel());
}

void DbTextControl::Reload() {
  std::string text;
  // With focus the field's edit text is shown, without it the display text; an unbound control
  // gets an empty text.
  if (TField* field = link_.Field()) text = EditorHasFocus() ? field->Text() : field->DisplayText();
  {
    // The scope raises loading_ for this block only, so signals fired by the load return early in
    // AfterUserChange.
    TValueScope loading(loading_, true);
    LoadEditorText(text);
  }
  UpdateAppearance();
}

void DbTextControl::UpdateAppearance() {
  ApplyReadOnly(!CanModify());
  TField* field = link_.Field();
  // Only a string field with a positive size sets a limit; 0 means none.
  ApplyMaxLength(field && field->DataType() == TFieldType::String && field->Size() > 0 ? field->Size() : 0);
}

bool DbTextControl::BeforeTyping() {
  if (!CanModify()) return false;
  if (link_.Editing()) return true;
  return link_.Edit();
}

void DbTextControl::AfterUserChange() {
  // Text put there by a load is not a user change.
  if (loading_) return;
  if (!link_.Editing()) {
    // Entering edit state reloads the control; what the user put there stays.
    const std::string typed = EditorText();
    bool editing = false;
    try {
      editing = CanModify() && link_.Edit();
    } catch (...) {
      // The typed text is dropped in favour of the field's value before the failure goes on.
      Reload();
      throw;
    }
    if (!editing) {
      // Read-only or refused edit state: the change is undone by reloading.
      Reload();
      return;
    }
    if (EditorText() != typed) {
      // The typed text is restored under loading_, so it is not taken as a second change.
      TValueScope loading(loading_, true);
      LoadEditorText(typed);
    }
  }
  link_.SetModified();
}

bool DbTextControl::ReturnPressed() {
  bool written = false;
  // Guard stops a failed write, leaving written false.
  Guard([&] {
    CommitPendingEdit();
    written = true;
  });
  return written;
}

bool DbTextControl::EscapePressed() {
  // Unbound or unmodified, Esc is not consumed and goes on, for example to a dialog.
  if (!link_.Field() || !link_.Modified()) return false;
  const std::string typed = EditorText();
  link_.Reset();
  // True only when the reset changed what is visible.
  return EditorText() != typed;
}

void DbTextControl::FocusEntered() {
  // A modified text is kept; otherwise Reload picks the edit or display form by focus.
  if (!link_.Modified()) Reload();
}

bool DbTextControl::ShowsZero() const {
  const TField* field = link_.Field();
  if (!field || link_.Modified()) return false;
  if (field->DataType() != TFieldType::Integer && field->DataType() != TFieldType::Float) return false;
  // A null field is not zero; a field holding 0.0 with nothing typed gives true.
  return !field->IsNull() && field->AsFloat() == 0;
}

bool DbTextControl::FocusLeft(Qt::FocusReason reason) {
  // Another window or a popup taking the focus is not leaving the control.
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
  bool written = false;
  // A failure during a mouse focus change is not passed to Guard here; the pending press is eaten
  // and the report queued.
  if (reason == Qt::MouseFocusReason) {
    try {
      CommitPendingEdit();
      written = true;
    } catch (...) {
      SwallowPressBeingDelivered();
      ReportLater(std::current_exception());
    }
  } else {
    Guard([&] {
      CommitPendingEdit();
      written = true;
    });
  }
  // A failed write asks the caller to pull the focus back.
  if (!written) return true;
  // After a successful write the display form is loaded.
  if (!link_.Modified()) Reload();
  return false;
}

// ---- DbLineEdit ----

DbLineEdit::DbLineEdit(QWidget* parent, TDataSource* source, const std::string& field) : QLineEdit(parent) {
  // textEdited fires only for user edits, not for setText.
  connect(this, &QLineEdit::textEdited, this, [this](const QString&) { Guard([&] { AfterUserChange(); }); });
  SetDataSource(source);
  link_.SetFieldName(field);
  Reload();
}

std::string DbLineEdit::EditorText() const {
  return FromQString(text());
}

void DbLineEdit::LoadEditorText(const std::string& value) {
  const QString q = ToQString(value);
  // Equal text is left alone, keeping the cursor and the selection.
  if (q == text()) return;
  const int pos = cursorPosition();
  setText(q);
  // The cursor is kept but clamped: position 5 in a new text of length 3 becomes 3.
  if (hasFocus()) setCursorPosition(std::min(pos, static_cast<int>(q.size())));
}

void DbLineEdit::ApplyMaxLength(int length) {
  // Setting the limit drops the selection, so only a change sets it.
  const int limit = length > 0 ? std::min(length, kNoMaxLength) : kNoMaxLength;
  if (limit != maxLength()) setMaxLength(limit);
}

void DbLineEdit::keyPressEvent(QKeyEvent* event) {
  Guard([&] {
    if (IsReturn(event)) {
      // Written: the key goes on (a frame's default button); failed: it stops here.
      if (ReturnPressed())
        QLineEdit::keyPressEvent(event);
      else
        event->accept();
      return;
    }
    if (IsEscape(event)) {
      if (EscapePressed())
        event->accept();
      else
        QLineEdit::keyPressEvent(event);
      return;
    }
    // A modifying key is swallowed when edit state cannot be entered.
    if (MayModify(event) && !BeforeTyping()) {
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
  });
}

void DbLineEdit::focusInEvent(QFocusEvent* event) {
  Guard([&] { FocusEntered(); });
  QLineEdit::focusInEvent(event);
}

void DbLineEdit::mousePressEvent(QMouseEvent* event) {
  // The base handler places the cursor first; selectAll then replaces that.
  QLineEdit::mousePressEvent(event);
  if (event->button() == Qt::LeftButton && ShowsZero()) selectAll();
}

void DbLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  QLineEdit::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton && ShowsZero()) selectAll();
}

void DbLineEdit::mouseMoveEvent(QMouseEvent* event) {
  // A left-button drag over a zero is dropped, keeping the full selection.
  if ((event->buttons() & Qt::LeftButton) && ShowsZero()) return;
  QLineEdit::mouseMoveEvent(event);
}

void DbLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  bool back = false;
  Guard([&] { back = FocusLeft(event->reason()); });
  // Taking the focus back enters FocusEntered; the text is still modified, so it is not reloaded.
  if (back) setFocus(Qt::OtherFocusReason);
}

// ---- DbTextEdit ----

DbTextEdit::DbTextEdit(QWidget* parent, TDataSource* source, const std::string& field) : QPlainTextEdit(parent) {
  // Tab moves the focus instead of inserting a tab, so leaving the memo by Tab writes its text.
  setTabChangesFocus(true);
  // textChanged also fires for programmatic changes, which the loading_ check filters out.
  connect(this, &QPlainTextEdit::textChanged, this, [this] { Guard([&] { AfterUserChange(); }); });
  SetDataSource(source);
  link_.SetFieldName(field);
  Reload();
}

std::string DbTextEdit::EditorText() const {
  return FromQString(toPlainText());
}

void DbTextEdit::LoadEditorText(const std::string& value) {
  const QString q = ToQString(value);
  if (q == toPlainText()) return;
  const int pos = textCursor().position();
  setPlainText(q);
  if (hasFocus()) {
    QTextCursor c = textCursor();
    c.setPosition(std::min(pos, static_cast<int>(q.size())));
    setTextCursor(c);
  }
}

void DbTextEdit::keyPressEvent(QKeyEvent* event) {
  Guard([&] {
    if (IsEscape(event)) {
      if (EscapePressed())
        event->accept();
      else
        QPlainTextEdit::keyPressEvent(event);
      return;
    }
    // Return inserts a line break here, so it needs edit state like any modifying key; the memo
    // has no Return commit.
    if ((MayModify(event) || IsReturn(event)) && !BeforeTyping()) {
      event->accept();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  });
}

void DbTextEdit::focusInEvent(QFocusEvent* event) {
  Guard([&] { FocusEntered(); });
  QPlainTextEdit::focusInEvent(event);
}

void DbTextEdit::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  bool back = false;
  Guard([&] { back = FocusLeft(event->reason()); });
  if (back) setFocus(Qt::OtherFocusReason);
}

// ---- DbLabel ----

DbLabel::DbLabel(QWidget* parent, TDataSource* source, const std::string& field) : QLabel(parent) {
  // Field contents are never read as rich text.
  setTextFormat(Qt::PlainText);
  link_.OnActiveChange = [this] { Reload(); };
  link_.OnDataChange = [this] { Reload(); };
  SetDataSource(source);
  link_.SetFieldName(field);
  Reload();
}

void DbLabel::Reload() {
  TField* field = link_.Field();
  setText(field ? ToQString(field->DisplayText()) : QString());
}

// ---- DbRadioGroup ----

DbRadioGroup::DbRadioGroup(QWidget* parent, TDataSource* source, const std::string& field)
    : QGroupBox(parent), group_(new QButtonGroup(this)), layout_(new QGridLayout(this)) {
  layout_->setContentsMargins(8, 4, 8, 4);
  layout_->setSpacing(2);
  // Check blocks the group's signals, so only user clicks reach ButtonClicked.
  connect(group_, &QButtonGroup::idClicked, this, [this](int id) { ButtonClicked(id); });
  link_.OnActiveChange = [this] { Reload(); };
  link_.OnDataChange = [this] { Reload(); };
  SetDataSource(source);
  link_.SetFieldName(field);
  Reload();
}

void DbRadioGroup::SetItems(const std::vector<std::string>& captions) {
  items_ = captions;
  Rebuild();
}

void DbRadioGroup::SetValues(const std::vector<std::string>& values) {
  values_ = values;
  Reload();
}

void DbRadioGroup::SetColumns(int columns) {
  // At least one column, so the division in Rebuild never divides by zero.
  columns_ = std::max(1, columns);
  Rebuild();
}

QRadioButton* DbRadioGroup::Button(int index) const {
  return qobject_cast<QRadioButton*>(group_->button(index));
}

std::string DbRadioGroup::ValueOf(int index) const {
  const auto i = static_cast<std::size_t>(index);
  if (i < values_.size()) return values_[i];
  // Values first, then captions: values {"A"} with items {"x","y"} give "A" for 0 and "y" for 1.
  return i < items_.size() ? items_[i] : std::string();
}

void DbRadioGroup::Rebuild() {
  for (QAbstractButton* b : group_->buttons()) {
    group_->removeButton(b);
    delete b;
  }
  const int count = static_cast<int>(items_.size());
  // Items fill columns top to bottom: 5 items in 2 columns give 3 per column, items 0-2 in column
  // 0 and 3-4 in column 1.
  const int perColumn = (count + columns_ - 1) / columns_;
  for (int i = 0; i < count; ++i) {
    auto* b = new QRadioButton(ToQString(items_[static_cast<std::size_t>(i)]), this);
    group_->addButton(b, i);
    layout_->addWidget(b, perColumn > 0 ? i % perColumn : 0, perColumn > 0 ? i / perColumn : 0);
  }
  Reload();
}

int DbRadioGroup::ItemIndex() const {
  return group_->checkedId();
}

void DbRadioGroup::Check(int index) {
  // Blocked so a programmatic check emits no signals.
  const QSignalBlocker blockGroup(group_);
  if (QAbstractButton* b = group_->button(index)) {
    const QSignalBlocker blockButton(b);
    b->setChecked(true);
    return;
  }
  // An exclusive group keeps one button checked; none is checked this way.
  group_->setExclusive(false);
  for (QAbstractButton* b : group_->buttons()) {
    const QSignalBlocker blockButton(b);
    b->setChecked(false);
  }
  group_->setExclusive(true);
}

void DbRadioGroup::Reload() {
  int index = -1;
  // The first item whose value matches wins; no field or no match gives -1.
  if (TField* field = link_.Field()) {
    const std::string value = field->Text();
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
      if (ValueOf(i) == value) {
        index = i;
        break;
      }
  }
  Check(index);
}

void DbRadioGroup::WriteItem(int index) {
  TField* field = link_.Field();
  // Unbound or read-only controls refuse the write with EAbort.
  if (!field || !CanModify()) throw EAbort();
  const std::string value = ValueOf(index);
  // The same value leaves the record out of edit state.
  if (field->Text() == value) return;
  if (!link_.Edit()) throw EAbort();
  field->SetText(value);
}

void DbRadioGroup::SetItemIndex(int index) {
  // Out of range only unchecks; nothing is written.
  if (index < 0 || index >= static_cast<int>(items_.size())) {
    Check(-1);
    return;
  }
  Check(index);
  // Unbound, the check is visual only.
  if (!link_.Field()) return;
  try {
    WriteItem(index);
  } catch (...) {
    // On failure the check goes back to the field's value.
    Reload();
    throw;
  }
}

void DbRadioGroup::ButtonClicked(int index) {
  bool written = false;
  Guard([&] {
    try {
      WriteItem(index);
    } catch (...) {
      // Reverts the check the user's click already made.
      Reload();
      throw;
    }
    written = true;
  });
  // clicked is emitted only after a successful write, in its own Guard.
  if (written) Guard([&] { emit clicked(index); });
}

// ---- DbComboBox ----

DbComboBox::DbComboBox(QWidget* parent, TDataSource* source, const std::string& field) : QComboBox(parent) {
  setEditable(false);
  // activated fires only on a user choice.
  connect(this, &QComboBox::activated, this, [this](int index) { Chosen(index); });
  link_.OnActiveChange = [this] { Reload(); };
  link_.OnDataChange = [this] { Reload(); };
  SetDataSource(source);
  link_.SetFieldName(field);
  Reload();
}

void DbComboBox::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  // Blocked so refilling emits no index change signals.
  const QSignalBlocker block(this);
  clear();
  for (const std::string& item : items_) addItem(ToQString(item));
  Reload();
}

void DbComboBox::Reload() {
  const QSignalBlocker block(this);
  while (count() > static_cast<int>(items_.size())) removeItem(count() - 1);
  TField* field = link_.Field();
  const std::string value = field ? field->Text() : std::string();
  if (value.empty()) {
    setCurrentIndex(-1);
    return;
  }
  // Exact, case-sensitive: items {"A","B"} and value "a" find nothing.
  int index = findText(ToQString(value), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0) {
    // The unknown value is appended, so items {"A","B"} and value "C" show "C" at index 2.
    addItem(ToQString(value));
    index = count() - 1;
    if (auto* m = qobject_cast<QStandardItemModel*>(model()))
      if (QStandardItem* item = m->item(index)) item->setEnabled(false);
  }
  setCurrentIndex(index);
}

void DbComboBox::Chosen(int index) {
  Guard([&] {
    try {
      TField* field = link_.Field();
      // An index past the items, an unbound field or a read-only control aborts and the shown
      // entry is restored.
      if (index < 0 || index >= static_cast<int>(items_.size()) || !field || !CanModify()) throw EAbort();
      const std::string value = items_[static_cast<std::size_t>(index)];
      if (field->Text() == value) return;
      if (!link_.Edit()) throw EAbort();
      field->SetText(value);
    } catch (...) {
      // Restores the entry matching the field after any failure.
      Reload();
      throw;
    }
  });
}
