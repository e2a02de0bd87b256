/*
 * Backs list boxes and combo boxes with one item model, so that the List methods can look up, add
 * and remove items in either control through the same calls. The methods first find that model
 * from the window and do nothing, or answer with an empty value, when the window is neither
 * control. Rows of a list box are drawn by a delegate that asks the program for each row's look
 * or, over a page, follows the page's lines. What the user chooses goes out through Notify, while
 * selections set by the program send no notice from here. A combo box holds back choices made by
 * key or wheel until the user settles on one.
 */
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <cmath>

#include "platform/ui/qt/node.h"
#include "platform/ui/qt/widgets.h"

namespace folivo::ui {
namespace {

// Pixels to the right of a picture that still count as a click on it.
constexpr int kPictureMargin = 4;

/// The items of a list box or combo box.
class Items : public QAbstractListModel {
public:
    struct Row {
        QString text;
        int64_t data;
    };

    Items(QObject* owner, bool sorted) : QAbstractListModel(owner), sorted_(sorted) {}

    const std::vector<Row>& rows() const { return rows_; }
    bool has(int32_t index) const { return index >= 0 && index < rowCount(); }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A valid parent means Qt asks for the children of a row, and a flat list has none.
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // An editable combo box reads its item texts under EditRole, other views under
        // DisplayRole, so both give the same text.
        const bool wantsText = role == Qt::DisplayRole || role == Qt::EditRole;
        return wantsText && has(index.row()) ? rows_[index.row()].text : QVariant{};
    }

    // A model reset, so views drop their selection and any index they held. The sort is stable:
    // "b", "A", "a" becomes "A", "a", "b", with equal texts in the order given.
    void Assign(std::vector<ListItem>&& items) {
        beginResetModel();
        rows_.clear();
        for (const ListItem& item : items) rows_.push_back(RowOf(item));
        if (sorted_) std::ranges::stable_sort(rows_, Before);
        endResetModel();
    }
    // Says where an item belongs without adding it. The binary search relies on rows already in
    // order and puts an equal text last: with "Apple" and "Pear" present, "APPLE" gets 1.
    int32_t PlaceOf(const ListItem& item) const {
        if (!sorted_) return rowCount();
        return static_cast<int32_t>(std::ranges::upper_bound(rows_, RowOf(item), Before) - rows_.begin());
    }
    // Takes 0 up to and including rowCount(). The begin and end calls must enclose the change,
    // since views shift their indexes and selection by them.
    void Insert(int32_t at, const ListItem& item) {
        beginInsertRows({}, at, at);
        rows_.insert(rows_.begin() + at, RowOf(item));
        endInsertRows();
    }
    // The row keeps its place and its selection, and the signal makes the views fetch the text
    // again. The index must exist.
    void Replace(int32_t at, const ListItem& item) {
        rows_[at] = RowOf(item);
        dataChanged(index(at), index(at));
    }
    void Remove(int32_t at) {
        beginRemoveRows({}, at, at);
        rows_.erase(rows_.begin() + at);
        endRemoveRows();
    }

private:
    static Row RowOf(const ListItem& item) { return {ToQt(item.text), item.data}; }
    // Must stay a strict "less", as the sort and the binary search require. Texts that differ in
    // case alone count as equal, as they do in Find.
    static bool Before(const Row& a, const Row& b) { return a.text.compare(b.text, Qt::CaseInsensitive) < 0; }

    bool sorted_;
    std::vector<Row> rows_;
};

// Runs the program's callback inside Shielded, because it is called from Qt's painting and mouse
// code, which an exception must not cross. When the callback throws, or the list has no node or no
// callback, the plain look is the answer.
ItemLook LookOf(ListBox& list, int32_t index) {
    ItemLook look;
    const Node* node = Node::Existing(&list);
    if (node && list.look) Shielded(node->window(), [&] { look = list.look(index); });
    return look;
}

class ItemPainter : public QStyledItemDelegate {
public:
    explicit ItemPainter(ListBox& list) : QStyledItemDelegate(&list), list_(list) {}

private:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Qt turns line breaks in an item's text into this character, which would spread the row
        // over several lines.
        option->text.replace(QChar::LineSeparator, ' ');
        const ItemLook look = LookOf(list_, index.row());
        if (look.picture) {
            option->features |= QStyleOptionViewItem::HasDecoration;
            option->icon = QPixmap::fromImage(ToQt(look.picture));
            option->decorationSize = {look.picture.width(), look.picture.height()};
        }
        if (!look.color) return;
        // Both roles, so that the item keeps its colour while selected.
        for (const auto role : {QPalette::Text, QPalette::HighlightedText}) {
            option->palette.setColor(role, ToQt(*look.color));
        }
    }

    /// Over a page the rows are as close as the lines of the field's appearance: each ends at the whole pixel nearest
    /// to where the page's row ends.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Takes the difference of two rounded ends, so rounding errors do not add up. With a line
        // height of 12.4 the rows end at 12, 25, 37 and 50 and are 12, 13, 12 and 13 pixels high.
        if (list_.pageRows) {
            const double height = list_.pageRows->lineHeight;
            const int row = index.row();
            return {1, static_cast<int>(std::lround((row + 1) * height) - std::lround(row * height))};
        }
        if (!list_.uniformItemSizes()) return QStyledItemDelegate::sizeHint(option, index);
        // Some fonts report a negative leading, which would make the rows overlap, so it counts as
        // 0. The width of 1 does no harm, as the view stretches rows to its own width.
        return {1, list_.fontMetrics().height() + std::max(list_.fontMetrics().leading(), 0)};
    }

    /// Over a page, a row shows its text as the page does, on its background or on the highlight.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The page branch does not go through initStyleOption, so pictures and colours from the
        // look are not shown there.
        if (!list_.pageRows) return QStyledItemDelegate::paint(painter, option, index);
        const PageLines& place = *list_.pageRows;
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        if (selected) painter->fillRect(option.rect, option.palette.color(QPalette::Highlight));
        const QString text = index.data().toString();
        const double width = QFontMetricsF{option.font}.horizontalAdvance(text);
        // In a row 200 wide with margins of 2 the room is 196. A text of width 50 then starts at
        // 75 when centred and at 148 when right-aligned. A centred text wider than the room sticks
        // out equally on both sides of it.
        const double room = option.rect.width() - place.left - place.right;
        double x = place.left;
        if (place.alignment == Alignment::Center) x += (room - width) / 2;
        if (place.alignment == Alignment::Right) x += room - width;
        // The view paints its other rows with the same painter, so font and pen must be put back.
        painter->save();
        painter->setFont(option.font);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const double baseline = option.rect.top() + place.firstBaseline - kBaselineToRowOfPage;
        painter->drawText(QPointF{option.rect.left() + x, baseline}, text);
        painter->restore();
    }

    ListBox& list_;
};

// The casts hold because the ListBox constructor and NewComboBox install an Items model. A combo
// box made elsewhere, or given another model, must not come here. Null for any other window.
Items* ItemsOf(List list) {
    if (const auto* box = As<ListBox>(list)) return static_cast<Items*>(box->model());
    const auto* combo = As<QComboBox>(list);
    return combo ? static_cast<Items*>(combo->model()) : nullptr;
}

// Answers the first match from the top, and kNoItem both when nothing matches and when the window
// has no items.
template <class Predicate>
int32_t FindRow(List list, Predicate matches) {
    const Items* items = ItemsOf(list);
    if (!items) return kNoItem;
    const auto found = std::ranges::find_if(items->rows(), matches);
    return found != items->rows().end() ? static_cast<int32_t>(found - items->rows().begin()) : kNoItem;
}

}  // namespace

ListBox::ListBox(bool sorted) {
    setModel(new Items(this, sorted));
    setItemDelegate(new ItemPainter(*this));
    setEditTriggers(NoEditTriggers);
    // Makes the scroll bar count in rows instead of pixels, which topIndex and SetTopIndex rely
    // on.
    setVerticalScrollMode(ScrollPerItem);
    setTextElideMode(Qt::ElideNone);
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    // Compared afterwards, so a key that leaves the selection as it was, such as Up on the first
    // row, sends no notice.
    const QItemSelection before = selectionModel()->selection();
    QListView::keyPressEvent(event);
    if (selectionModel()->selection() != before) Notify(this, Notice::SelectionChanged);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    // A double click arrives as press, release, double click, release. The flag swallows the
    // second release, so the program hears SelectionChanged once and DoubleClicked once. Otherwise
    // a left click sends the notice even if the selection stayed the same.
    if (event->button() != Qt::LeftButton || std::exchange(doubleClicked_, false)) return;
    Notify(this, Notice::SelectionChanged, IsOnPicture(event->pos()));
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    // Set before the notice, which runs the program's code, and set on empty space too, where the
    // release is swallowed but no DoubleClicked is sent.
    doubleClicked_ = event->button() == Qt::LeftButton;
    if (doubleClicked_ && indexAt(event->pos()).isValid()) {
        Notify(this, Notice::DoubleClicked, IsOnPicture(event->pos()));
    }
}

bool ListBox::IsOnPicture(QPoint point) {
    const QModelIndex index = indexAt(point);
    const Image picture = index.isValid() ? LookOf(*this, index.row()).picture : Image{};
    // A picture 16 wide gives 16 + 4 = 20, so the points 0 to 19 from the row's left edge are on
    // it.
    return picture && point.x() - visualRect(index).left() < picture.width() + kPictureMargin;
}

ComboBox::ComboBox() {
    // Qt emits activated for the user's choices, not for setCurrentIndex. During a key or wheel
    // step the choice is merely marked as pending; picked from the open list, it is told at once.
    QObject::connect(this, &QComboBox::activated, [this] {
        if (stepping_) {
            pending_ = true;
        } else {
            Choose();
        }
    });
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    // Return makes the choice before the dialog hears of the key.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (pending_) Choose();
        // Not run through Stepped, so an activation that Return itself causes is told immediately.
        return QComboBox::keyPressEvent(event);
    }
    Stepped([&] { QComboBox::keyPressEvent(event); });
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    Stepped([&] { QComboBox::wheelEvent(event); });
}

void ComboBox::focusOutEvent(QFocusEvent* event) {
    // The open list takes the focus for a while; a window that goes away takes its choices with it.
    if (pending_ && event->reason() != Qt::PopupFocusReason && window()->isVisible()) Choose();
    QComboBox::focusOutEvent(event);
}

void ComboBox::hideEvent(QHideEvent* event) {
    // Hiding the combo box alone settles the pending choice; when its whole window is hidden, the
    // choice is not told.
    if (pending_ && window()->isVisible()) Choose();
    QComboBox::hideEvent(event);
}

// Works because Qt emits activated while the handler is still running, so the flag is set when the
// lambda of the constructor looks at it.
void ComboBox::Stepped(const std::function<void()>& step) {
    stepping_ = true;
    step();
    stepping_ = false;
}

void ComboBox::Choose() {
    // Cleared before the notice: its handler may move the focus or hide the combo box, and both
    // would choose again.
    pending_ = false;
    Notify(this, Notice::SelectionChanged);
}

// The combo box has no parent yet, so the caller takes it over.
QComboBox* NewComboBox(bool sorted, bool editable) {
    auto* combo = new ComboBox;
    combo->setModel(new Items(combo, sorted));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setEditable(editable);
    // These calls need the line edit, which exists once the box is editable. NoInsert keeps Return
    // from adding the typed text as an item, and without a completer Qt does not finish the user's
    // words. textEdited stays silent when the program sets the text.
    if (editable) {
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, [combo] { Notify(combo, Notice::TextChanged); });
    }
    return combo;
}

List List::Create(Window parent, const ListOptions& options) {
    // Must come first, as Qt cannot construct a widget without an application object.
    EnsureApplication();
    auto* box = new ListBox(options.sorted);
    box->setFrameStyle(options.framed ? int{QFrame::Box} | QFrame::Plain : QFrame::NoFrame);
    // The view then measures one row and uses its height for all, until PlaceRows turns this off.
    box->setUniformItemSizes(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setCursor(Qt::ArrowCursor);
    return {Overlay(box, parent)};
}

int32_t List::count() const {
    const Items* items = ItemsOf(*this);
    return items ? items->rowCount() : 0;
}

ListItem List::at(int32_t index) const {
    const Items* items = ItemsOf(*this);
    if (!items || !items->has(index)) return {};
    return {items->rows()[index].text.toStdString(), items->rows()[index].data};
}

void List::SetItems(std::vector<ListItem> newItems) const {
    if (Items* items = ItemsOf(*this)) items->Assign(std::move(newItems));
    // After the assignment, because a combo box may pick an item by itself when its model is
    // reset.
    Select(kNoItem);
}

int32_t List::Add(const ListItem& item) const {
    const Items* items = ItemsOf(*this);
    if (!items) return kNoItem;
    const int32_t index = items->PlaceOf(item);
    // In an unsorted list the index equals the count, which Insert takes as "append".
    Insert(index, item);
    return index;
}

void List::Insert(int32_t index, const ListItem& item) const {
    Items* items = ItemsOf(*this);
    if (!items) return;
    // Read before the insertion, since a combo box that selects its first item overwrites what the
    // user typed.
    const std::string typed = text();
    // An index out of range, negative ones included, appends.
    items->Insert(items->has(index) ? index : count(), item);
    // A combo box would select its first item by itself.
    if (auto* combo = As<QComboBox>(*this); combo && count() == 1) {
        // Deselecting empties the edit field, so the typed text goes back in after it.
        combo->setCurrentIndex(kNoItem);
        combo->setEditText(ToQt(typed));
    }
}

void List::Replace(int32_t index, const ListItem& item) const {
    if (Items* items = ItemsOf(*this); items && items->has(index)) items->Replace(index, item);
}

void List::Remove(int32_t index) const {
    Items* items = ItemsOf(*this);
    if (!items || !items->has(index)) return;
    // The selection goes first: left to itself, Qt would select a neighbour of the removed item, which nobody chose.
    if (selected() == index) Select(kNoItem);
    items->Remove(index);
}

int32_t List::Find(std::string_view utf8) const {
    const QString text = ToQt(utf8);
    return FindRow(*this, [&](const Items::Row& row) { return row.text.compare(text, Qt::CaseInsensitive) == 0; });
}

// Ignores case and takes the first match from the top: "ban" finds "Banana".
int32_t List::FindPrefix(std::string_view utf8) const {
    const QString prefix = ToQt(utf8);
    return FindRow(*this, [&](const Items::Row& row) { return row.text.startsWith(prefix, Qt::CaseInsensitive); });
}

int32_t List::FindData(int64_t data) const {
    return FindRow(*this, [&](const Items::Row& row) { return row.data == data; });
}

// With several rows selected in a list box this is the topmost one.
int32_t List::selected() const {
    if (const auto* combo = As<QComboBox>(*this)) return combo->currentIndex();
    const std::vector<int32_t> all = selection();
    return all.empty() ? kNoItem : all.front();
}

void List::Select(int32_t index) const {
    if (auto* combo = As<QComboBox>(*this)) return combo->setCurrentIndex(index);
    auto* box = As<ListBox>(*this);
    if (!box) return;
    const QModelIndex item = box->model()->index(index, 0);
    // An index without a row, such as kNoItem, clears the selection.
    if (!item.isValid()) return box->selectionModel()->clear();
    // Moves the current row along with the selection, so arrow keys continue from here.
    box->selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    box->scrollTo(item);
}

std::vector<int32_t> List::selection() const {
    const auto* box = As<ListBox>(*this);
    if (!box) return {};
    std::vector<int32_t> indexes;
    for (const QModelIndex& index : box->selectionModel()->selectedIndexes()) indexes.push_back(index.row());
    // Qt does not promise the rows in order, and selected() takes the front as the lowest.
    std::ranges::sort(indexes);
    return indexes;
}

// Leaves the other rows as they are, unlike Select, and has no effect on a combo box.
void List::SetSelected(int32_t index, bool selected) const {
    const auto change = selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    if (auto* box = As<ListBox>(*this)) box->selectionModel()->select(box->model()->index(index, 0), change);
}

int32_t List::topIndex() const {
    const auto* box = As<ListBox>(*this);
    return box ? box->verticalScrollBar()->value() : 0;
}

void List::SetTopIndex(int32_t index) const {
    auto* box = As<ListBox>(*this);
    if (!box) return;
    // Qt lays out new rows later, and setValue clamps to the bar's present range. Without this, a
    // list just filled would still have its old range and stay at the top.
    box->doItemsLayout();
    box->verticalScrollBar()->setValue(index);
}

int32_t List::itemHeight() const {
    const auto* box = As<ListBox>(*this);
    // Qt answers -1 for a list without rows, which becomes 0. Over a page this is the height of
    // the first row, and others may differ by a pixel.
    return box ? std::max(box->sizeHintForRow(0), 0) : 0;
}

void List::PlaceRows(const PageLines& rows) const {
    auto* box = As<ListBox>(*this);
    if (!box) return;
    box->pageRows = rows;
    // Row heights now differ by a pixel, so the view must ask for each one.
    box->setUniformItemSizes(false);
    box->doItemsLayout();
}

void List::SetLook(std::function<ItemLook(int32_t)> look) const {
    auto* box = As<ListBox>(*this);
    if (!box) return;
    box->look = std::move(look);
    // The look may bring pictures of another size, so the rows are measured again as well as
    // repainted.
    box->doItemsLayout();
}

}  // namespace folivo::ui
