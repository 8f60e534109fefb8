/*
 * Builds the main window: a group bar of pages with vertical toolbars whose items mirror QActions,
 * a menu bar, and the file commands (new, open, save, save as, print) that act on the main
 * document or a catalogue frame. Every menu, toolbar and items-area command goes through
 * RunCommand, which commits pending edits first. BuildMenuBar must run before AddEntryToolbar,
 * AddReportToolbar and AddReportView, because FileAction and reports_ only exist after it.
 * FinishLayout comes last: it switches page-change checks on and fixes the size. Closing asks each
 * document frame in turn whether it may be left.
 */
#include "forms/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "forms/DocumentFrame.h"
#include "forms/PageKit.h"
#include "platform/dbctrls/PendingEdits.h"
#include "platform/gui/ExtCtrls.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Guard.h"
#include "platform/gui/Images.h"
#include "platform/gui/QtTypes.h"
#include "platform/richedit/RtfView.h"
#include "platform/rtl/SysUtils.h"
#include "platform/services/FileDialogs.h"
#include "widgets/PageToolbar.h"
#include "widgets/gbOutBar.h"
#include "widgets/gbOutPanel.h"

namespace {

// The action's place in the toolbar images.
constexpr const char* kImageProperty = "toolbarImage";

// The item shows the action: its icon text, its image, enabled or not.
void ShowAction(TListItem* item, const QAction& action) {
  item->SetCaption(FromQString(action.iconText()));
  const QVariant image = action.property(kImageProperty);
  // An action that never got an image through Configure has no toolbarImage property, so its item
  // gets -1.
  item->SetImageIndex(image.isValid() ? image.toInt() : -1);
  // Only vertical list items carry an enabled state; other items show just the caption and image.
  if (auto* vert = dynamic_cast<TGBVertListItem*>(item)) vert->SetEnabled(action.isEnabled());
}

}  // namespace

// Loads the toolbar background and six 32×32 images from resources. It then builds the client
// panel holding the group bar and a fixed-height status bar. Pages, toolbars, menus and actions
// are added later by the Add and Build methods.
TMainWindow::TMainWindow(TWindowSeams seams, TMainWindowOptions options, QWidget* parent)
    : QMainWindow(parent),
      seams_(std::move(seams)),
      options_(std::move(options)),
      toolbarImages_(std::make_unique<TImageList>(32, 32)) {
  setFont(PixelFont("Arial", 12, fsBold));

  toolbarPicture_ = std::make_unique<TBitmap>();
  toolbarPicture_->SetImage(QImage(QStringLiteral(":/artwork/toolbar-background.png")));
  for (int i = 0; i < 6; ++i) {
    // Image i comes from toolbar-i.png, so an action's toolbarImage value i selects that file's
    // picture.
    toolbarImages_->AddImage(QImage(QStringLiteral(":/artwork/toolbar-%1.png").arg(i)));
  }

  client_ = new TPanel;
  client_->SetBevelOuter(bvNone);
  client_->SetColor(clBtnFace);
  client_->SetName("ClientArea");
  setCentralWidget(client_);

  groupBar_ = new TGBGroupBar;
  groupBar_->SetName("GroupBar");
  groupBar_->SetParent(client_);
  groupBar_->SetAlign(alClient);
  groupBar_->SetHotTrack(true);
  groupBar_->SetHotColor(clBlue);
  groupBar_->SetButtonSpaceColor(clSilver);
  BoldArial(groupBar_->Font(), options_.captionHeight);
  // Every page switch is first offered to GroupBarChanging, which may refuse it.
  groupBar_->OnChanging = [this](TPersistent*, TGBOutBarGroup* group, bool& allow) { GroupBarChanging(group, allow); };

  statusBar_ = new QStatusBar;
  statusBar_->setObjectName("StatusBar");
  statusBar_->setSizeGripEnabled(false);
  statusBar_->setFixedHeight(kStatusBarHeight);
  setStatusBar(statusBar_);

  menuBar()->setObjectName("MenuPrincipal");
}

TMainWindow::~TMainWindow() = default;

// The title is programName, " - ", then the document text; for example "Prog" and "a.sim" give
// "Prog - a.sim".
void TMainWindow::SetDocumentCaption(const std::string& document) {
  // The name may come from a file: printable text only.
  setWindowTitle(ToQString(options_.programName + " - " + PrintableText(document)));
}

// ---- Pages

TGBOutBarGroup* TMainWindow::AddPage(const std::string& caption, const char* name) {
  // Added as a form reader adds it: the first page stays the active one.
  LoadingScope scope(*groupBar_);
  if (groupBar_->GroupCount() == 0) groupBar_->SetActiveGroupIndex(0);
  auto* page = new TGBOutBarGroup;
  page->SetName(name);
  page->SetCaption(caption);
  page->SetGroupBar(groupBar_);
  // The scope is finished only after the page is named, captioned and attached to the bar.
  scope.Finish();
  return page;
}

// Puts a vertical list on the page with the shared images and background, and adds one item per
// action in table order. Every action must be non-null, since its item is filled from it at once.
// An action on several toolbars gets a separate item on each, but its changed signal is connected
// only once (tracked in shownActions_). ShowActionOnToolbars then refreshes all of those items.
TGBVertListView* TMainWindow::AddToolbar(TGBOutBarGroup* page, const TToolbarTable& table) {
  TGBOutBarVertListView* list = nullptr;
  {
    // The scope ends with this block, once the bar and list have their names.
    LoadingScope scope;
    list = AddPageToolbar(page, {.images = toolbarImages_.get(),
                                 .picture = toolbarPicture_.get(),
                                 .captionHeight = options_.captionHeight,
                                 .width = kToolbarWidth});
    list->GetOutBar()->SetName(table.barName);
    list->SetName(table.listName);
  }
  for (QAction* action : table.actions) {
    TListItem* added = list->Items().Add();
    // The item carries its action wherever a drag puts it.
    added->SetData(action);
    ShowAction(added, *action);
    // A repeated action still gets its item above; skipping the second connection keeps one change
    // from refreshing every item twice.
    if (std::find(shownActions_.begin(), shownActions_.end(), action) != shownActions_.end()) continue;
    shownActions_.push_back(action);
    QObject::connect(action, &QAction::changed, this, [this, action] { ShowActionOnToolbars(action); });
  }
  list->SetShell(&seams_.Shell);
  // A click triggers the item's action; an item with no data, or a null item, does nothing.
  list->OnButtonClick = [](TPersistent*, TListItem* item) {
    if (auto* action = item ? static_cast<QAction*>(item->Data()) : nullptr) action->trigger();
  };
  return list;
}

// Six items: the five file actions in menu order, then the items action. FileAction gives null
// before BuildMenuBar, so this must follow it.
TGBVertListView* TMainWindow::AddEntryToolbar(TGBOutBarGroup* page, QAction* itemsAction) {
  using C = TFileCommand;
  return AddToolbar(page, {"OutBarToolBarSimulation",
                           "OutBarGroupToolBar",
                           {FileAction(C::Novo), FileAction(C::Abrir), FileAction(C::Salvar), FileAction(C::SalvarComo),
                            FileAction(C::Imprimir), itemsAction}});
}

TGBVertListView* TMainWindow::AddReportToolbar(TGBOutBarGroup* page, const char* barName, const char* listName) {
  // Report pages offer only save and print.
  return AddToolbar(page, {barName, listName, {FileAction(TFileCommand::Salvar), FileAction(TFileCommand::Imprimir)}});
}

// Refreshes every item, on every vertical list under the window, whose data is this action.
void TMainWindow::ShowActionOnToolbars(QAction* action) {
  // The widget set has no meta-objects: look at every child.
  for (QWidget* child : findChildren<QWidget*>()) {
    auto* list = dynamic_cast<TGBVertListView*>(child);
    if (!list) continue;
    TListItems& items = list->Items();
    for (int i = 0; i < items.Count(); ++i)
      if (items[i]->Data() == action) ShowAction(items[i], *action);
  }
}

int TMainWindow::ActivePage() const {
  return groupBar_->ActiveGroupIndex();
}

void TMainWindow::ShowPage(int index) {
  groupBar_->SetActiveGroupIndex(index);
}

// Entry i stands for page i; null entries are skipped here and in MarkPage.
void TMainWindow::SetPageActions(std::vector<QAction*> actions) {
  pageActions_ = std::move(actions);
  // Connected after the command, so this runs last.
  for (QAction* action : pageActions_) {
    // The handler checks the action of whatever page is active after the command, so the marks
    // follow the page actually shown.
    if (action) QObject::connect(action, &QAction::triggered, this, [this] { MarkPage(ActivePage()); });
  }
}

// Checks the action at index and unchecks all others; -1, or an index past the list, unchecks
// every one.
void TMainWindow::MarkPage(int index) {
  for (std::size_t i = 0; i < pageActions_.size(); ++i) {
    if (pageActions_[i]) pageActions_[i]->setChecked(static_cast<int>(i) == index);
  }
}

// Leaves allowChange as it was given, so this definition accepts every switch.
void TMainWindow::PageChanging(int, bool&) {}

// Finds the group's index by scanning the bar and passes -1 when the group is not found.
void TMainWindow::GroupBarChanging(TGBOutBarGroup* group, bool& allowChange) {
  // Pages being added change nothing yet.
  if (!built_) {
    allowChange = true;
    return;
  }
  int index = -1;
  for (int i = 0; i < groupBar_->GroupCount(); ++i) {
    if (groupBar_->Groups(i) == group) index = i;
  }
  PageChanging(index, allowChange);
}

// ---- Areas

void TMainWindow::AddItemsArea(TGBOutBarGroup* page, QAction* itemsAction) {
  // The area reports tree selections back through TreeViewChange. It runs its commands through
  // RunCommand, so they get the same commit and guard as menu commands.
  itemsArea_ = std::make_unique<TItemsArea>(
      page, TItemsAreaOptions{.itemsWidth = options_.itemsWidth,
                              .captionHeight = options_.captionHeight,
                              .itemsAction = itemsAction,
                              .nodeChanged = [this](QTreeWidgetItem* node) { TreeViewChange(node); },
                              .run = [this](const std::function<void()>& command) { RunCommand(command); }});
}

void TMainWindow::TreeViewChange(QTreeWidgetItem* node) {
  // A node without a frame leaves the frame shown as it is.
  if (QWidget* frame = TItemsArea::NodeFrame(node)) itemsArea_->ShowFrame(frame);
}

RtfView* TMainWindow::AddReportView(TGBOutBarGroup* page, const char* name, std::function<void()> save,
                                    std::function<void()> print, const char* menuName) {
  // reports_ is created by BuildMenuBar, which must have run first.
  return reports_->Add(page, name, std::move(save), std::move(print), menuName);
}

// ---- Commands

void TMainWindow::RunCommand(const std::function<void()>& command) {
  // Open edits in data controls are committed before the command reads the data. If the commit
  // throws, the command does not run.
  Guard([&] {
    CommitPendingEdits(this);
    command();
  });
}

// ---- Menus

QMenu* TMainWindow::AddMenu(const std::string& caption, const char* name) {
  QMenu* menu = menuBar()->addMenu(ToQString(caption));
  // A null name leaves the menu's object name empty.
  if (name) menu->setObjectName(name);
  return menu;
}

namespace {

void Configure(QAction* action, const TActionOptions& options) {
  if (options.name) action->setObjectName(options.name);
  // Checked implies checkable, so checked alone still gives a checkable action.
  action->setCheckable(options.checkable || options.checked);
  action->setChecked(options.checked);
  action->setEnabled(options.enabled);
  action->setVisible(options.visible);
  if (!options.shortcut.isEmpty()) action->setShortcut(options.shortcut);
  if (options.iconText) action->setIconText(QString::fromUtf8(options.iconText));
  // Stored as a dynamic property; ShowAction reads it back for toolbar items.
  if (options.image) action->setProperty(kImageProperty, static_cast<int>(*options.image));
}

}  // namespace

QAction* TMainWindow::AddAction(QMenu* menu, const std::string& caption, std::function<void()> command,
                                const TActionOptions& options) {
  // QMenu::addAction makes the menu the action's parent.
  QAction* action = menu->addAction(ToQString(caption));
  Configure(action, options);
  QObject::connect(action, &QAction::triggered, this, [this, command = std::move(command)] { RunCommand(command); });
  // Shortcuts of items in a hidden menu still work from the window.
  addAction(action);
  return action;
}

void TMainWindow::AddMenuEntries(QMenu* menu, const std::vector<TMenuEntry>& entries) {
  for (const TMenuEntry& entry : entries) {
    // An empty caption makes a separator; the entry's command and options are ignored.
    if (entry.caption.empty()) {
      menu->addSeparator();
    } else {
      AddAction(menu, entry.caption, entry.command, entry.options);
    }
  }
}

QAction* TMainWindow::AddMenuBarCommand(const std::string& caption, std::function<void()> command, const char* name) {
  // A menu bar item that runs its command directly instead of opening a menu; of the options, only
  // a name can be given.
  QAction* action = menuBar()->addAction(ToQString(caption));
  if (name) action->setObjectName(name);
  QObject::connect(action, &QAction::triggered, this, [this, command = std::move(command)] { RunCommand(command); });
  addAction(action);
  return action;
}

QAction* TMainWindow::AddWindowAction(const std::string& caption, std::function<void()> command,
                                      const TActionOptions& options) {
  // Owned by the window and placed in no menu, so only its shortcut (through the window) or code
  // reaches it.
  auto* action = new QAction(ToQString(caption), this);
  Configure(action, options);
  QObject::connect(action, &QAction::triggered, this, [this, command = std::move(command)] { RunCommand(command); });
  addAction(action);
  return action;
}

void TMainWindow::BuildMenuBar(const TMenuBarTable& table) {
  using I = TToolbarImage;
  const TFileMenu& file = table.file;
  QMenu* menu = AddMenu("&Arquivo", "MenuArquivo");
  // In TFileCommand's order; "Imprimir" comes later.
  fileActions_ = {
      AddAction(menu, file.novo, [this] { Novo(); }, {.name = file.novoName, .iconText = "Novo", .image = I::Novo}),
      AddAction(menu, "&Abrir...", [this] { Abrir(); },
                {.name = "MenuArquivoAbrir", .iconText = "Abrir", .image = I::Abrir}),
      AddAction(menu, file.salvar, [this] { Salvar(); },
                {.name = "MenuArquivoSalvar", .iconText = "Salvar", .image = I::Salvar}),
      AddAction(menu, "Salvar &Como...", [this] { SalvarComo(); },
                {.name = "MenuArquivoSalvarComo", .iconText = "Salvar Como", .image = I::SalvarComo})};
  menu->addSeparator();
  // Extra entries get their own separator block only when there are any.
  if (!file.more.empty()) {
    AddMenuEntries(menu, file.more);
    menu->addSeparator();
  }
  AddAction(menu, "Con&figurar Impressora...", [this] { seams_.Frames.Dialogs.PrinterSetup(); },
            {.name = "MenuArquivoConfigurarImpressora"});
  // Pushed after the four above, so print takes the next slot of fileActions_.
  fileActions_.push_back(AddAction(menu, "&Imprimir", [this] { Imprimir(); },
                                   {.name = "MenuArquivoImprimir", .iconText = "Imprimir", .image = I::Imprimir}));
  menu->addSeparator();
  // Ctrl+S leaves the program, as it always did there; no save has a shortcut.
  AddAction(menu, "&Sair", [this] { close(); },
            {.name = "MenuArquivoSair", .shortcut = QKeySequence(Qt::CTRL | Qt::Key_S)});
  for (const TMenuTable& menuTable : table.menus)
    AddMenuEntries(AddMenu(menuTable.caption, menuTable.name), menuTable.entries);
  const TMenuEntry& bar = table.barCommand;
  // An empty caption means the menu bar gets no direct command.
  if (!bar.caption.empty()) AddMenuBarCommand(bar.caption, bar.command, bar.options.name);
  for (const TMenuEntry& entry : table.windowActions) AddWindowAction(entry.caption, entry.command, entry.options);
  // The report pages get the same save and print actions that the toolbars show.
  reports_ = std::make_unique<TReportPages>(this, seams_, FileAction(TFileCommand::Salvar),
                                            FileAction(TFileCommand::Imprimir));
}

TMenuEntry TMainWindow::ItemsEntry() {
  // Starts checked and labelled with TItemsArea's hide text.
  return {"&Itens",
          [this] { VisualizarTreeView(); },
          {.name = "MenuVisualizarItens",
           .checkable = true,
           .checked = true,
           .iconText = TItemsArea::kHideItems,
           .image = TToolbarImage::Itens}};
}

void TMainWindow::VisualizarTreeView() {
  // itemsArea_ comes from AddItemsArea, which must run before this action can trigger.
  itemsArea_->ToggleItems();
}

QAction* TMainWindow::FindAction(const char* name) const {
  QAction* action = findChild<QAction*>(QString::fromUtf8(name));
  // Throws instead of returning null, so a misspelt name stops the build at once.
  if (!action) throw std::logic_error(std::string("The window has no action named ") + name);
  return action;
}

QAction* TMainWindow::FileAction(TFileCommand command) const {
  // Indexes by the command's integer value. A command past the actions added so far gives null;
  // for example, Imprimir before its push_back in BuildMenuBar.
  const auto index = static_cast<std::size_t>(command);
  return index < fileActions_.size() ? fileActions_[index] : nullptr;
}

// ---- File commands

void TMainWindow::SetDocumentFrames(IMainDocumentFrame* document, std::vector<IDocumentFrame*> catalogues) {
  document_ = document;
  // The main document is always kept first; FileFrame, Imprimir and DocumentSaved rely on that
  // position.
  documentFrames_ = {document};
  documentFrames_.insert(documentFrames_.end(), catalogues.begin(), catalogues.end());
}

IDocumentFrame* TMainWindow::FileFrame() const {
  if (documentFrames_.empty()) return nullptr;
  // Catalogues are checked from index 1. When none is the current frame, the main document
  // answers, even if its page is not the one shown.
  for (auto it = documentFrames_.begin() + 1; it != documentFrames_.end(); ++it)
    if (TItemsArea::IsCurrentFrame(dynamic_cast<QWidget*>(*it))) return *it;
  return documentFrames_.front();
}

const TGBOutBarGroup* TMainWindow::ActiveGroup() const {
  // Null while no page is active (index -1).
  return ActivePage() >= 0 ? groupBar_->Groups(ActivePage()) : nullptr;
}

void TMainWindow::Novo() {
  // New applies only to the main document, and only while its frame is the current one; it also
  // needs MayReplace to agree.
  if (!document_ || !TItemsArea::IsCurrentFrame(dynamic_cast<QWidget*>(document_)) || !MayReplace(*document_)) return;
  ReplaceDocument([this] {
    document_->New();
    return true;
  });
}

void TMainWindow::Abrir() {
  IDocumentFrame* frame = FileFrame();
  if (!frame || !MayReplace(*frame)) return;
  // A catalogue opens in place, skipping ReplaceDocument's selection, error and caption handling.
  if (frame != document_) {
    frame->Open();
    return;
  }
  ReplaceDocument([this] {
    // A cancelled or failed open returns false, so ReplaceDocument restores the old tree node.
    if (!document_->Open()) return false;
    SetFileCaption(*document_);
    return true;
  });
}

// Remembers and clears the tree selection, then runs replace. On true, errors are hidden and
// DocumentReplaced(true) runs. On false, the old node is reselected. On a throw,
// DocumentReplaced(false) runs, the selection is not restored, and the exception continues.
void TMainWindow::ReplaceDocument(const std::function<bool()>& replace) {
  QTreeWidgetItem* selected = itemsArea_->SelectedNode();
  itemsArea_->ClearSelection();
  bool replaced = false;
  try {
    replaced = replace();
  } catch (...) {
    DocumentReplaced(false);
    throw;
  }
  if (replaced) {
    // The list shown was the old document's.
    Errors().HideErrors();
    DocumentReplaced(true);
  } else if (selected) {
    itemsArea_->SetSelectedSilently(selected);
  }
}

void TMainWindow::Salvar() {
  // When reports_->Save returns true for the active page, the file frame is not saved.
  if (reports_ && reports_->Save(ActiveGroup())) return;
  if (IDocumentFrame* frame = FileFrame()) SaveDocument(*frame);
}

void TMainWindow::SalvarComo() {
  IDocumentFrame* frame = FileFrame();
  if (frame && frame->SaveAs()) DocumentSaved(*frame);
}

void TMainWindow::Imprimir() {
  if (reports_ && reports_->Print(ActiveGroup())) return;
  // Outside report pages, only the main document prints; a current catalogue frame prints nothing.
  if (FileFrame() != (documentFrames_.empty() ? nullptr : documentFrames_.front())) return;
  PrintDocument();
}

bool TMainWindow::SaveDocument(IDocumentFrame& frame) {
  // On a failed or refused save, DocumentSaved does not run and the caption is kept.
  if (!frame.Save()) return false;
  DocumentSaved(frame);
  return true;
}

void TMainWindow::DocumentSaved(IDocumentFrame& frame) {
  // Only the main document's path goes into the title; saving a catalogue leaves the title as it
  // is.
  if (!documentFrames_.empty() && &frame == documentFrames_.front()) SetFileCaption(frame);
}

void TMainWindow::SetFileCaption(const IDocumentFrame& frame) {
  SetDocumentCaption(ExtractFileName(frame.Path()));
}

bool TMainWindow::MayReplace(IDocumentFrame& frame) {
  // The commit comes first so Changed() sees edits still in a control. Yes allows the change only
  // if the save succeeds, No discards the edits, and Cancel or any other answer refuses.
  CommitPendingEdits(this);
  if (!frame.Changed()) return true;
  switch (seams_.Frames.Dialogs.AskYesNoCancel(frame.SaveQuestion(), TMsgDlgBtn::Yes)) {
    case TMsgDlgBtn::Yes:
      return SaveDocument(frame);
    case TMsgDlgBtn::No:
      return true;
    default:
      return false;
  }
}

// ---- About

void TMainWindow::OpenAbout() {
  // The open is deferred to the event loop so the mouse-down handler returns first. The QPointer
  // drops the call if the window is destroyed in the meantime.
  if (!options_.aboutOpener) return;
  QPointer<TMainWindow> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self && self->options_.aboutOpener) Guard(self->options_.aboutOpener);
  });
}

void TMainWindow::SetAboutHotSpot(TGBVertListView* toolbar, int belowY) {
  toolbar->OnMouseDown = [this, belowY](TPersistent*, TMouseButton, TShiftState, int, int Y) {
    // Strictly below: with belowY 300, a press at Y 310 opens About and one at Y 300 does not.
    if (Y > belowY) OpenAbout();
  };
}

// ---- Layout

void TMainWindow::FinishLayout() {
  // From here on, page switches are passed to PageChanging.
  built_ = true;
  // Minimise and close only, whatever the window manager offers by default:
  // a fixed size cannot be maximised.
  const bool shown = isVisible();
  setWindowFlags(windowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // Qt hides a visible widget when its window flags change, so it is shown again.
  if (shown) show();
  const int menuHeight = menuBar()->sizeHint().height();
  // The menu bar's height is added so the client keeps its height; for example, clientHeight 500
  // and a 22-pixel menu give 522.
  setFixedSize(options_.clientWidth, options_.clientHeight + menuHeight);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    // Centres the window in the primary screen's area left free of panels.
    move(available.center() - QPoint(width() / 2, height() / 2));
  }
}

bool TMainWindow::LeaveAllowed() {
  // The first Cancel or failed save stops the loop, and later frames are not asked.
  for (IDocumentFrame* frame : documentFrames_)
    if (!MayReplace(*frame)) return false;
  return true;
}

void TMainWindow::closeEvent(QCloseEvent* event) {
  bool leave = false;
  // If the asking throws, leave stays false and the window stays open.
  Guard([&] { leave = LeaveAllowed(); });
  if (!leave) {
    event->ignore();
    return;
  }
  event->accept();
  // Without EndsProgram, the window closes and the application keeps running.
  if (seams_.EndsProgram) QCoreApplication::quit();
}
