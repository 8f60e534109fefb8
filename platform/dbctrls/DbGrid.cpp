/*
 * Binds a Qt table view to a dataset through a data link, so that the grid and the dataset follow
 * each other's current record. Link callbacks update DataSetTableModel and then call SyncToCursor,
 * which puts the view's current cell on the dataset's row. In the other direction, view moves
 * (currentChanged, moveCursor, mouse presses, edit) call MoveToRow to move the dataset. The flags
 * syncing_ and still_ stop the two directions from feeding each other. Delegate builds the cell
 * editors, records the open one in editor_ and editorColumn_, and marks typed text with a dynamic
 * property until WriteEditor writes it through the field. Calls that can throw run inside Guard,
 * and a flag set at the end of each lambda tells whether it finished.
 */
#include "platform/dbctrls/DbGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/gui/Guard.h"
#include "platform/gui/InputHub.h"
#include "platform/gui/QtTypes.h"
#include "platform/rtl/ValueScope.h"
#include "platform/services/Services.h"

namespace {

// The editor property that marks text the user changed and not yet written.
constexpr const char* kDirty = "dbGridDirty";

// False for a null editor. A fresh editor has no such property, and an invalid QVariant converts
// to false, so new editors start clean.
bool IsDirty(const QWidget* editor) {
  return editor && editor->property(kDirty).toBool();
}

void SetDirty(QWidget* editor, bool dirty) {
  if (editor) editor->setProperty(kDirty, dirty);
}

// Only the two widget kinds that Delegate creates carry text; any other widget yields an empty
// string.
std::string EditorText(const QWidget* editor) {
  if (auto* line = qobject_cast<const QLineEdit*>(editor)) return FromQString(line->text());
  if (auto* combo = qobject_cast<const QComboBox*>(editor)) return FromQString(combo->currentText());
  return {};
}

// The row header: marks the current record with a triangle (browsing), an
// I (inserting) or a pencil (editing).
class IndicatorHeader : public QHeaderView {
public:
  explicit IndicatorHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

protected:
  // The base section is painted between save and restore so its painter state cannot leak into the
  // glyph. Only the model's current row gets a glyph, centred in the section, and its shape
  // follows the dataset's state.
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    auto* m = dynamic_cast<DataSetTableModel*>(model());
    if (!m || !m->DataSet() || logicalIndex != m->CurrentRow()) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QColor ink = palette().color(QPalette::WindowText);
    const QPointF c = QRectF(rect).center();
    switch (m->DataSet()->State()) {
      case TDataSetState::Insert: {
        painter->setPen(QPen(ink, 1.2));
        painter->drawLine(QPointF(c.x(), c.y() - 4), QPointF(c.x(), c.y() + 4));
        painter->drawLine(QPointF(c.x() - 2, c.y() - 4.5), QPointF(c.x() + 2, c.y() - 4.5));
        painter->drawLine(QPointF(c.x() - 2, c.y() + 4.5), QPointF(c.x() + 2, c.y() + 4.5));
        break;
      }
      case TDataSetState::Edit: {
        // A pencil lying from the bottom left to the top right.
        QPainterPath pencil;
        pencil.moveTo(c.x() - 4.5, c.y() + 4.5);
        pencil.lineTo(c.x() - 3.5, c.y() + 1.5);
        pencil.lineTo(c.x() + 2.5, c.y() - 4.5);
        pencil.lineTo(c.x() + 4.5, c.y() - 2.5);
        pencil.lineTo(c.x() - 1.5, c.y() + 3.5);
        pencil.closeSubpath();
        painter->setPen(QPen(ink, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(pencil);
        break;
      }
      // Browse and every other state: a filled triangle pointing right, 5 px wide and 8 px tall.
      default: {
        QPainterPath arrow;
        arrow.moveTo(c.x() - 2.5, c.y() - 4);
        arrow.lineTo(c.x() + 2.5, c.y());
        arrow.lineTo(c.x() - 2.5, c.y() + 4);
        arrow.closeSubpath();
        painter->setPen(Qt::NoPen);
        painter->setBrush(ink);
        painter->drawPath(arrow);
        break;
      }
    }
    painter->restore();
  }
};

}  // namespace

// ---- The link ----

class DbGrid::Link : public TDataLink {
public:
  // Activation and structure changes both rebuild the model, and scrolling resyncs the cursor. A
  // field change refreshes the current row, and a state change repaints its indicator. UpdateData
  // writes the open editor's pending text into its field.
  explicit Link(DbGrid& grid) : grid_(grid) {}

protected:
  void ActiveChanged() override { grid_.DataSetChanged(); }
  void DataSetChanged() override { grid_.DataSetChanged(); }
  void DataSetScrolled(int) override { grid_.DataSetScrolled(); }
  void RecordChanged(TField*) override { grid_.RecordChanged(); }
  void EditingChanged() override { grid_.StateChanged(); }
  void UpdateData() override { grid_.CommitPendingEdit(); }

private:
  DbGrid& grid_;
};

// ---- The cell editors ----

class DbGrid::Delegate : public QStyledItemDelegate {
public:
  // The delegate is parented to the grid, so Qt deletes it together with the grid.
  explicit Delegate(DbGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

  // A column with a pick list gets a fixed combo box whose choice is written as soon as it is
  // activated. Any other column gets a frameless line edit that only marks itself dirty while
  // typing and is written later. Either way the grid filters the editor's keys and remembers it,
  // with its column, for WriteEditor.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const DbGridColumn& column = grid_.model_->Column(index.column());
    QWidget* editor = nullptr;
    if (!column.pickList.empty()) {
      auto* combo = new QComboBox(parent);
      combo->setEditable(false);
      for (const std::string& item : column.pickList) combo->addItem(ToQString(item));
      // activated fires only on a user's choice, never on setCurrentIndex, so a refresh from
      // setEditorData writes nothing.
      connect(combo, &QComboBox::activated, combo, [this, combo](int) {
        SetDirty(combo, true);
        Guard([&] { grid_.WriteEditor(combo); });
      });
      editor = combo;
    } else {
      auto* line = new QLineEdit(parent);
      line->setFrame(false);
      TField* field = grid_.model_->FieldOf(index.column());
      // A string field with a positive size caps the typed length, clamped to QLineEdit's own
      // maximum of 32767. For example, Size 50 gives 50, and Size 100000 gives 32767.
      if (field && field->DataType() == TFieldType::String && field->Size() > 0)
        line->setMaxLength(std::min(field->Size(), 32767));
      // textEdited, unlike textChanged, ignores setText, so refreshing the editor from the model
      // does not mark it dirty.
      connect(line, &QLineEdit::textEdited, line, [line] { SetDirty(line, true); });
      editor = line;
    }
    editor->installEventFilter(&grid_);
    // The list a pick list drops down takes the keys while it shows.
    if (auto* combo = qobject_cast<QComboBox*>(editor)) combo->view()->installEventFilter(&grid_);
    grid_.editor_ = editor;
    grid_.editorColumn_ = index.column();
    return editor;
  }

  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    // Only the recorded editor clears editor_, so a newer editor that was already opened stays
    // recorded.
    if (grid_.editor_ == editor) grid_.editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    // Typed text stays until it is written or dropped.
    if (IsDirty(editor)) return;
    // This can run again while the editor is open and the model refreshes, which is why a dirty
    // editor returns early above.
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      const QSignalBlocker block(combo);
      // Items beyond the pick list are leftovers from an earlier call and are removed. A value
      // that is not in the list (for example X, with the list A, B) is appended as a disabled
      // item: the box shows it, but the user cannot pick it again. An empty value leaves index -1,
      // with nothing selected.
      const int items = static_cast<int>(grid_.model_->Column(index.column()).pickList.size());
      while (combo->count() > items) combo->removeItem(combo->count() - 1);
      int i = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
      if (i < 0 && !text.isEmpty()) {
        combo->addItem(text);
        i = combo->count() - 1;
        if (auto* m = qobject_cast<QStandardItemModel*>(combo->model()))
          if (QStandardItem* item = m->item(i)) item->setEnabled(false);
      }
      combo->setCurrentIndex(i);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      // setText resets the cursor position and undo history, so it is skipped when the text is
      // already the same.
      if (line->text() != text) line->setText(text);
    }
  }

  // The model argument is ignored: writing goes through WriteEditor, and a clean editor writes
  // nothing.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override {
    if (!IsDirty(editor)) return;
    Guard([&] { grid_.WriteEditor(editor); });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* editor = qobject_cast<QWidget*>(watched);
    if (!editor) return QStyledItemDelegate::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // The write happens before the base filter commits and closes the editor. If the field
      // throws, the key is consumed, so the editor stays open on the refused text and the view
      // does not move.
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // A text the field refuses keeps the editor open.
        bool written = false;
        Guard([&] {
          grid_.WriteEditor(editor);
          written = true;
        });
        if (!written) return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Another window or a popup (the drop-down list) is not leaving the cell.
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
      // Focus that moved to the editor itself or to one of its children is still inside the cell.
      for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == editor) return false;
      // A refused write is reported and the text is dropped. The editor is closed here, and false
      // is returned without calling the base filter, so the base filter does not commit and close
      // the same editor a second time.
      Guard([&] { grid_.WriteEditor(editor); });
      SetDirty(editor, false);
      emit closeEditor(editor, QAbstractItemDelegate::NoHint);
      return false;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
  }

private:
  DbGrid& grid_;
};

// ---- DbGrid ----

DbGrid::DbGrid(QWidget* parent, TDataSource* source)
    : QTableView(parent), link_(std::make_unique<Link>(*this)), model_(new DataSetTableModel(this)) {
  // The indicator header replaces the default vertical header. ApplyOptions runs before the data
  // source is set, so the edit triggers and selection behaviour are ready when the first sync
  // happens.
  setVerticalHeader(new IndicatorHeader(this));
  setModel(model_);
  delegate_ = new Delegate(*this);
  setItemDelegate(delegate_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsMovable(false);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setMinimumSectionSize(16);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows have a fixed height of the font height plus 6. The 14 px header width holds the indicator
  // glyphs, which are about 9 px wide.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 2);
  verticalHeader()->setFixedWidth(14);
  horizontalHeader()->setFixedHeight(fontMetrics().height() + 8);
  ApplyOptions();
  SetDataSource(source);
}

DbGrid::~DbGrid() {
  // An open editor is dropped while the grid is whole, and the link goes
  // first: nothing reaches a half-destroyed grid.
  if (editor_) {
    // Dirty is cleared first, so nothing triggered by the close (such as the editor losing focus)
    // writes to the dataset.
    SetDirty(editor_, false);
    closeEditor(editor_, QAbstractItemDelegate::NoHint);
  }
  link_.reset();
}

TDataSource* DbGrid::DataSource() const {
  return link_->DataSource();
}

void DbGrid::SetDataSource(TDataSource* source) {
  link_->SetDataSource(source);
  DataSetChanged();
}

TDataSet* DbGrid::DataSet() const {
  // Null while the link is inactive, so every caller treats a closed dataset as no dataset.
  return link_->Active() ? link_->DataSet() : nullptr;
}

void DbGrid::SetColumns(const std::vector<DbGridColumn>& columns) {
  {
    // The model reset makes the view re-pick its current index; still_ keeps that from moving a
    // record.
    TValueScope still(still_, true);
    model_->SetColumns(columns);
  }
  ApplyColumnWidths();
  SyncToCursor();
}

void DbGrid::SetColumnReadOnly(int column, bool readOnly) {
  model_->SetColumnReadOnly(column, readOnly);
}

void DbGrid::SetColumnForeground(int column, std::optional<QColor> color) {
  model_->SetColumnForeground(column, color);
}

void DbGrid::SetOptions(TDbGridOptions options) {
  options_ = options;
  ApplyOptions();
  SyncToCursor();
}

void DbGrid::SetReadOnly(bool readOnly) {
  model_->SetReadOnly(readOnly);
  ApplyOptions();
}

void DbGrid::ApplyOptions() {
  horizontalHeader()->setVisible((options_ & dgTitles) != 0);
  verticalHeader()->setVisible((options_ & dgIndicator) != 0);
  setShowGrid((options_ & dgLines) != 0);
  const bool rowSelect = (options_ & dgRowSelect) != 0;
  setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  // Editing needs dgEditing, no dgRowSelect and a model that is not read-only. With the default
  // options editing is on; adding dgRowSelect turns off every trigger and lets Tab leave the grid.
  const bool editing = (options_ & dgEditing) && !rowSelect && !model_->ReadOnly();
  setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                                QAbstractItemView::EditKeyPressed
                          : QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(editing);
}

void DbGrid::ApplyColumnWidths() {
  const QFontMetrics fm(font());
  for (int c = 0; c < model_->ColumnCount(); ++c) {
    const DbGridColumn& column = model_->Column(c);
    int width = column.width;
    if (width <= 0) {
      // With no set width, the field's display width is clamped to between 4 and 20 characters,
      // and an unknown field counts as 10. The header title is used when it is wider, and 12 px is
      // added. For example, width 30 clamps to 20; at 7 px per character that gives 140, which
      // beats a 60 px title, so the column is 152 px.
      const int chars = std::clamp(model_->FieldOf(c) ? model_->FieldOf(c)->DisplayWidth() : 10, 4, 20);
      const QString title = model_->headerData(c, Qt::Horizontal).toString();
      width = std::max(fm.averageCharWidth() * chars, fm.horizontalAdvance(title)) + 12;
    }
    setColumnWidth(c, width);
  }
}

// ---- Dataset to grid ----

void DbGrid::DataSetChanged() {
  {
    // The view's own reactions to a reset (an editor closing hands the focus
    // back, which picks the first cell) move no record.
    TValueScope still(still_, true);
    TDataSet* ds = DataSet();
    // A different dataset rebinds the model, and the same one is reread.
    if (model_->DataSet() != ds)
      model_->SetDataSet(ds);
    else
      model_->Refresh();
  }
  ApplyColumnWidths();
  // The reset has already repainted every row, so the marked row is taken as is and SyncToCursor
  // repaints no old row index that may no longer exist.
  markedRow_ = model_->CurrentRow();
  SyncToCursor();
}

void DbGrid::DataSetScrolled() {
  TDataSet* ds = DataSet();
  // While inserting, the model shows one extra row. With 10 records in insert state it expects 11
  // rows; any mismatch means records came or went, which needs a full rebuild rather than a cursor
  // move.
  const int rows = ds ? ds->RecordCount() + (ds->State() == TDataSetState::Insert ? 1 : 0) : 0;
  if (rows != model_->rowCount()) {
    DataSetChanged();
    return;
  }
  SyncToCursor();
}

void DbGrid::RecordChanged() {
  model_->CurrentRecordChanged();
}

void DbGrid::StateChanged() {
  const int row = model_->CurrentRow();
  // Only the current row's indicator depends on the state, so only that row is repainted.
  model_->RowsMarked(row, row);
}

void DbGrid::SyncToCursor() {
  // Views changed from inside the sync call currentChanged, which skips record moves while
  // syncing_ is set.
  if (syncing_) return;
  TValueScope syncing(syncing_, true);
  const int row = model_->CurrentRow();
  if (row != markedRow_) {
    const int old = markedRow_;
    markedRow_ = row;
    model_->RowsMarked(old, old);
    model_->RowsMarked(row, row);
  }
  QItemSelectionModel* selection = selectionModel();
  if (!selection) return;
  if (row < 0 || model_->ColumnCount() == 0) {
    selection->clear();
    return;
  }
  // The column is kept if there is a current one, else the last column entered, else 0, and then
  // clamped into range. For example, current column 4 after the columns shrink to 3 becomes column
  // 2.
  const int column = std::clamp(currentIndex().isValid() ? currentIndex().column() : std::max(lastColumn_, 0), 0,
                                model_->ColumnCount() - 1);
  const QModelIndex target = model_->index(row, column);
  // When the cell is already current, only the selection is restored, for instance after a reset
  // cleared it.
  if (currentIndex() != target)
    selection->setCurrentIndex(target, SelectFlags());
  else
    selection->select(target, SelectFlags());
  scrollTo(target);
}

// ---- Grid to dataset ----

void DbGrid::DoMoveToRow(int row) {
  TDataSet* ds = DataSet();
  if (!ds || row < 0 || row == model_->CurrentRow()) return;
  // RecNo counts from 1, so row r is record r + 1 unless a new record moves the rows.
  int target = row + 1;
  if (ds->State() == TDataSetState::Insert) {
    // Leaving the new record posts it (it stays where it was shown) or drops
    // it (the rows below move up).
    const int insertRow = model_->InsertRow();
    const int before = ds->RecordCount();
    ds->CheckBrowseMode();
    if (ds->State() != TDataSetState::Browse) return;
    // Posted or dropped is told by the record count. For example, with the insert row at 3, 10
    // records and a click on row 6: if the record is posted there are 11 records and row 6 is
    // record 7. If it is dropped, the rows below 3 move up, so the record shown on row 6 becomes
    // record 6. Clicks above the insert row are unaffected.
    const bool posted = ds->RecordCount() > before;
    if (!posted && row > insertRow) target = row;
  }
  if (target != ds->RecNo()) ds->SetRecNo(target);
}

bool DbGrid::MoveToRow(int row) {
  bool moved = false;
  Guard([&] {
    DoMoveToRow(row);
    moved = true;
  });
  // This runs whether or not the move succeeded, so after a refusal the view returns to the
  // dataset's record.
  SyncToCursor();
  return moved;
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (current.isValid() && current.column() != lastColumn_) {
    lastColumn_ = current.column();
    // columnEntered fires on every column change, including those made by syncing.
    Guard([&] { emit columnEntered(lastColumn_); });
  }
  // Only changes that are not made by the grid itself, and that reach another row, move the
  // dataset.
  if (syncing_ || still_ || !current.isValid() || current.row() == model_->CurrentRow()) return;
  MoveToRow(current.row());
}

QModelIndex DbGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  const QModelIndex target = QTableView::moveCursor(cursorAction, modifiers);
  if (still_ || !target.isValid() || target.row() == model_->CurrentRow()) return target;
  MoveToRow(target.row());
  const int row = model_->CurrentRow();
  // The view lands on the row the dataset actually reached, which differs after a refusal or when
  // rows shifted. An invalid index leaves the view where it is.
  return row < 0 ? QModelIndex() : model_->index(row, target.column());
}

bool DbGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // This repeats the view's own checks, so a call that would not open an editor goes straight to
  // the base class.
  const bool opens = index.isValid() && state() != EditingState && (model_->flags(index) & Qt::ItemIsEditable) &&
                     (trigger == AllEditTriggers || (editTriggers() & trigger));
  bool opened = false;
  if (!opens) {
    Guard([&] { opened = QTableView::edit(index, trigger, event); });
    return opened;
  }
  // The record goes into edit state before its editor opens.
  bool editing = false;
  const int column = index.column();
  Guard([&] {
    // The record must be current and in edit state before an editor opens on it. If either step
    // fails, the view is resynced and no editor opens.
    if (index.row() != model_->CurrentRow()) DoMoveToRow(index.row());
    editing = link_->Edit();
  });
  const int row = model_->CurrentRow();
  if (!editing || row < 0) {
    SyncToCursor();
    return false;
  }
  // The row is read again because moving off an insert row can shift rows. syncing_ stops
  // setCurrentIndex from trying to move the record a second time.
  const QModelIndex target = model_->index(row, column);
  if (currentIndex() != target) {
    TValueScope syncing(syncing_, true);
    selectionModel()->setCurrentIndex(target, SelectFlags());
  }
  Guard([&] { opened = QTableView::edit(target, trigger, event); });
  return opened;
}

void DbGrid::WriteEditor(QWidget* editor) {
  if (!editor || editor != editor_ || !IsDirty(editor)) return;
  // A dataset that is not yet editing is put into edit. If it refuses, EAbort makes callers treat
  // the text as unwritten.
  if (!link_->Editing() && !link_->Edit()) throw EAbort();
  model_->WriteCell(editorColumn_, EditorText(editor));
  // Dirty is cleared only after WriteCell returns. When the field throws, the text stays in the
  // editor and is still dirty.
  SetDirty(editor, false);
}

void DbGrid::CommitPendingEdit() {
  WriteEditor(editor_);
}

void DbGrid::FocusCurrentRow() {
  const int row = model_->CurrentRow();
  if (row >= 0 && model_->ColumnCount() > 0) {
    // With no editable column, the current column is used, or 0 when there is no current index
    // (its column is then -1).
    int column = std::max(currentIndex().column(), 0);
    for (int c = 0; c < model_->ColumnCount(); ++c) {
      if (model_->flags(model_->index(row, c)) & Qt::ItemIsEditable) {
        column = c;
        break;
      }
    }
    const QModelIndex target = model_->index(row, column);
    // Setting the current cell here follows the dataset and must not move it.
    TValueScope syncing(syncing_, true);
    selectionModel()->setCurrentIndex(target, SelectFlags());
    scrollTo(target);
  }
  setFocus(Qt::OtherFocusReason);
}

void DbGrid::FocusRowsAfter(int before) {
  TDataSet* ds = DataSet();
  if (!ds || ds->RecordCount() <= before) return;
  // For example, with before 10 and 12 records now, RecNo 11 (row 10) is the first appended
  // record. With 10 or fewer records, nothing happens.
  ds->SetRecNo(before + 1);
  FocusCurrentRow();
}

// ---- Keys and mouse ----

QItemSelectionModel::SelectionFlags DbGrid::SelectFlags() const {
  QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
  // With row selection the whole row is selected, to match the SelectRows behaviour that
  // ApplyOptions sets.
  if (options_ & dgRowSelect) flags |= QItemSelectionModel::Rows;
  return flags;
}

bool DbGrid::FilterKey(QKeyEvent* event) {
  // Without a filter no key is swallowed.
  return KeyFilter && KeyFilter(*event);
}

bool DbGrid::eventFilter(QObject* watched, QEvent* event) {
  auto* combo = qobject_cast<QComboBox*>(editor_.data());
  // Keys sent to the open editor or to a pick list's drop-down view reach KeyFilter before the
  // editor handles them. The QPointer is null once the editor is deleted.
  if (event->type() == QEvent::KeyPress && editor_ && (watched == editor_ || (combo && watched == combo->view()))) {
    bool swallow = false;
    Guard([&] { swallow = FilterKey(static_cast<QKeyEvent*>(event)); });
    if (swallow) return true;
  }
  return QTableView::eventFilter(watched, event);
}

void DbGrid::KeyCommand(QKeyEvent* event) {
  TDataSet* ds = DataSet();
  // The keypad flag is masked out so that Ins and Del on the numeric keypad also count.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  // Read-only blocks insert and delete but not Esc, which only cancels a record that is already
  // being changed.
  if (ds && !ReadOnly() && event->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
    event->accept();
    ds->Insert();
    return;
  }
  if (ds && !ReadOnly() && event->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
    event->accept();
    if (ds->IsEmpty()) return;
    if ((options_ & dgConfirmDelete) && dialogs_) {
      CancelCaptureMode();
      if (dialogs_->AskYesNo(kMsgConfirmDelete) != TMsgDlgBtn::Yes) return;
    }
    ds->Delete();
    return;
  }
  if (ds && event->key() == Qt::Key_Escape && mods == Qt::NoModifier && ds->Editing()) {
    event->accept();
    ds->Cancel();
    return;
  }
  // Every other key, including navigation that reaches moveCursor, falls through to the view.
  QTableView::keyPressEvent(event);
}

void DbGrid::keyPressEvent(QKeyEvent* event) {
  Guard([&] {
    if (FilterKey(event)) {
      event->accept();
      return;
    }
    KeyCommand(event);
  });
  // Whatever the key did to the dataset, the view then follows its current record.
  SyncToCursor();
}

void DbGrid::mousePressEvent(QMouseEvent* event) {
  Guard([&] {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index.row() != model_->CurrentRow()) {
      const int clicked = index.row();
      // A refused move consumes the press, so the view does not select the clicked cell.
      if (!MoveToRow(clicked)) {
        event->accept();
        return;
      }
      const int row = model_->CurrentRow();
      if (row >= 0 && row != clicked) {
        // The rows moved under the pointer (a new record was dropped): the
        // press lands on the record that was clicked.
        const QRect cell = visualRect(model_->index(row, index.column()));
        // The press is replayed at the same x and at the vertical centre of the record's new row,
        // and the global position is shifted by the same amount. For example, when insert row 3 is
        // dropped, a click on row 6 is replayed on row 5.
        const QPointF at(event->position().x(), cell.center().y());
        QMouseEvent moved(event->type(), at, event->globalPosition() + (at - event->position()), event->button(),
                          event->buttons(), event->modifiers());
        QTableView::mousePressEvent(&moved);
        return;
      }
    }
    QTableView::mousePressEvent(event);
  });
  SyncToCursor();
}

void DbGrid::focusInEvent(QFocusEvent* event) {
  {
    // Without a current cell the view picks the first one: not a move.
    TValueScope still(still_, true);
    Guard([&] { QTableView::focusInEvent(event); });
  }
  // However the base class placed the current cell, it is then put back on the dataset's record.
  SyncToCursor();
}

void DbGrid::mouseMoveEvent(QMouseEvent* event) {
  Guard([&] { QTableView::mouseMoveEvent(event); });
  // A drag with a button held can change the current cell, so only those moves resync; hovering
  // does not.
  if (event->buttons() != Qt::NoButton) SyncToCursor();
}

void DbGrid::mouseReleaseEvent(QMouseEvent* event) {
  Guard([&] { QTableView::mouseReleaseEvent(event); });
  SyncToCursor();
}

void DbGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  // No resync is needed here, because a double-click that opens an editor goes through edit, which
  // moves and syncs itself.
  Guard([&] { QTableView::mouseDoubleClickEvent(event); });
}
