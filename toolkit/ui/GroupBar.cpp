/*
 * Implements a scrolling bar of captioned, foldable groups of clickable entries, with a search
 * filter and keyboard navigation. GroupBar is a QScrollArea whose widget is a GroupBarColumn that
 * stacks the groups not hidden; the column keeps a reference to the bar's groups_ list, so the bar
 * deletes the column before that list goes. Each GroupBarGroup owns its GroupBarEntry objects and
 * paints their rows itself rather than as child widgets, caching the list of shown rows while some
 * are hidden. A search flows from GroupBar::setFilter into each group's applyFilter, which hides
 * entries that do not match and opens, hides or restores groups. Keys move a current entry within
 * a group and on to neighbouring groups through barOf and neighbourGroup, and printable keys are
 * handed to the bar's textTyped signal.
 */
#include "toolkit/ui/GroupBar.h"

#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "toolkit/ui/ImageList.h"

namespace izleme {
namespace {

// Icon side in pixels; also the least a row's content height can be.
constexpr int kIcon = 16;
constexpr int kRowMarginX = 4;  // around the rows
constexpr int kRowMarginY = 2;
constexpr int kPadX = 4;    // inside a row
constexpr int kGap = 4;     // between icon and caption
constexpr int kBottom = 4;  // below a group
constexpr int kArrow = 8;
const QColor kCaptionBorder(0x80, 0x80, 0x80);

const QColor kCurrentRow(0xC8, 0xDC, 0xF4);  // the keyboard's entry while the list has the focus

// Takes the font by value, so the widget's own font stays plain.
QFont captionFont(QFont font) {
    font.setBold(true);
    return font;
}

// The bar a group is in (through the column and the scroll area's viewport).
GroupBar* barOf(const QWidget* w) {
    // Starts at the parent: a group's parent is the column, whose parent is the viewport, whose
    // parent is the bar.
    for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
        if (auto* bar = qobject_cast<GroupBar*>(p)) return bar;
    return nullptr;
}

// A key that types text into a search box: a printable character, with
// neither Ctrl nor Alt held.
bool typesText(const QKeyEvent* event) {
    // Any of Ctrl, Alt or Meta held makes the key a command, not text.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = event->text();
    // Keys such as arrows or a lone Shift give empty text.
    if (text.isEmpty()) return false;
    // Return gives a control character, not printable, so it stays a navigation key.
    for (const QChar c : text)
        if (!c.isPrint()) return false;
    return true;
}

}  // namespace

// The bar's scrolled column: groups stacked top to bottom at their preferred
// heights, laid out once per pass of the event loop however many groups came
// or grew in it (a box layout would lay out all groups again for every group
// shown, so building hundreds of groups took quadratic time).
class GroupBarColumn : public QWidget {
public:
    // groups_ refers to the bar's own list, which must outlive the column; WA_StyledBackground
    // lets style sheets paint its background.
    explicit GroupBarColumn(const QList<GroupBarGroup*>& groups) : groups_(groups) {
        setObjectName(QStringLiteral("GroupBarColumn"));
        setAttribute(Qt::WA_StyledBackground);
    }

    // The height is the one the last layOut measured; a minimum width of 0 lets the column narrow
    // with the viewport while the height forces the vertical scroll bar.
    QSize sizeHint() const override { return {kDefaultWidth, contentHeight_}; }
    QSize minimumSizeHint() const override { return {0, contentHeight_}; }

protected:
    bool event(QEvent* event) override {
        // Posted (and merged) when a group was added, shown, hidden or resized.
        if (event->type() == QEvent::LayoutRequest) {
            // Handled here, since the column has no QLayout that would act on the request.
            layOut();
            return true;
        }
        return QWidget::event(event);
    }
    // A width change changes every group's width, so the pass runs again.
    void resizeEvent(QResizeEvent*) override { layOut(); }

private:
    static constexpr int kMargin = 2;
    static constexpr int kSpacing = 2;
    static constexpr int kDefaultWidth = 200;

    // With margin and spacing 2 and two shown groups of heights 30 and 50, they go at y 2 and 34,
    // y ends at 86, and the content height is 86 - 2 + 2 = 86.
    void layOut() {
        int y = kMargin;
        const int w = std::max(0, width() - 2 * kMargin);
        for (GroupBarGroup* g : groups_) {
            if (g->isHidden()) continue;
            const int h = g->sizeHint().height();
            g->setGeometry(kMargin, y, w, h);
            y += h + kSpacing;
        }
        const int height = y - kSpacing + kMargin;
        // Only a changed height is announced, so the resize that follows reruns layOut without
        // announcing again.
        if (height != contentHeight_) {
            contentHeight_ = height;
            updateGeometry();
        }
    }

    const QList<GroupBarGroup*>& groups_;
    int contentHeight_ = 2 * kMargin;
};

// The caption is folded once here, so each search compares without folding every caption again.
GroupBarEntry::GroupBarEntry(const QString& caption, int iconIndex, GroupBarGroup* group)
    : caption_(caption), folded_(foldTurkish(caption.toStdString())), iconIndex_(iconIndex), group_(group) {}

// The click handle has no parent; the entry deletes it, if it still exists, when the entry goes.
GroupBarEntry::~GroupBarEntry() { delete handle_.data(); }

// Created on the first request and reused after; WA_DontShowOnScreen keeps the button off screen
// even when shown, while its clicked signal still runs click().
QAbstractButton* GroupBarEntry::clickHandle() {
    if (handle_.isNull()) {
        auto* button = new QPushButton(caption_);
        button->setAttribute(Qt::WA_DontShowOnScreen);
        connect(button, &QAbstractButton::clicked, this, &GroupBarEntry::click);
        handle_ = button;
    }
    return handle_;
}

// A detached entry (group_ null after clearEntries) only stores the value.
void GroupBarEntry::setIconIndex(int index) {
    iconIndex_ = index;
    if (group_ != nullptr) group_->entriesChanged();
}

void GroupBarEntry::setFontColor(const QColor& color) {
    if (color == fontColor_) return;
    fontColor_ = color;
    if (group_ != nullptr) group_->entriesChanged();
}

void GroupBarEntry::setHidden(bool hidden) {
    // The early return matters: entryHiddenChanged adds or takes one from the group's hidden count
    // on each call, so a repeated value would miscount.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (group_ != nullptr) group_->entryHiddenChanged(this);
}

void GroupBarEntry::click() {
    if (!action_) return;
    // Copy first: the action may clear the list and so schedule this entry's deletion.
    const auto action = action_;
    action(this);
}

// Mouse tracking gives hover underlines without a button held; the opaque attribute holds because
// paintEvent fills every rectangle it repaints.
GroupBarGroup::GroupBarGroup(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);  // as buttons: a click leaves the focus where it was
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The list is emptied before the entries are deleted.
GroupBarGroup::~GroupBarGroup() { qDeleteAll(std::exchange(entries_, {})); }

void GroupBarGroup::setColors(const QColor& captionColor, const QColor& bodyColor) {
    captionColor_ = captionColor;
    bodyColor_ = bodyColor;
    update();
}

void GroupBarGroup::setCollapsed(bool collapsed) {
    if (collapsed == collapsed_) return;
    collapsed_ = collapsed;
    // Rows vanish on folding, so no entry may stay underlined; countChanged follows since the
    // height changes.
    if (collapsed) setHovered(nullptr);
    countChanged();
}

GroupBarEntry* GroupBarGroup::insertEntryAtTop(const QString& caption, int iconIndex) {
    auto* e = new GroupBarEntry(caption, iconIndex, this);
    // Newest entries go first; the cached shown rows no longer match.
    entries_.prepend(e);
    shownRowsStale_ = true;
    if (!filter_.empty()) {
        // During a search a new entry shows only when it matches, and brings its group back.
        if (matchesFilter(e)) {
            showForFilter(1);
        } else {
            // Set directly rather than through setHidden, so the count is kept here by hand.
            e->hidden_ = true;
            ++hiddenCount_;
        }
    }
    countChanged();
    return e;
}

// Both sides are already folded, so the test ignores the case and letter differences foldTurkish
// evens out.
bool GroupBarGroup::matchesFilter(const GroupBarEntry* entry) const { return containsFolded(entry->folded_, filter_); }

// A search shows a group only while it has entries left, and open.
void GroupBarGroup::showForFilter(int entriesLeft) {
    if (filter_.empty()) {
        // When the search ends, the fold state saved at its start comes back, once; clearing it
        // lets the next search save anew.
        if (foldedBeforeSearch_) collapsed_ = *std::exchange(foldedBeforeSearch_, std::nullopt);
        if (isHidden()) show();
        return;
    }
    // Saved on the first filtered call only, so a folded group that a search opened folds again
    // when the search is cleared. collapsed_ is set directly here; each caller follows with
    // countChanged.
    if (!foldedBeforeSearch_) foldedBeforeSearch_ = collapsed_;
    if (entriesLeft > 0) {
        collapsed_ = false;
        if (isHidden()) show();
    } else if (!isHidden()) {
        hide();
    }
}

// Recounts hidden entries from scratch, then moves hover, press and keyboard off entries that are
// now hidden; the keyboard goes to the first shown row. Returns how many entries still show.
int GroupBarGroup::applyFilter(const FoldedText& text) {
    filter_ = text;
    int left = 0;
    hiddenCount_ = 0;
    for (GroupBarEntry* e : entries_) {
        e->hidden_ = !matchesFilter(e);
        if (e->hidden_) {
            ++hiddenCount_;
        } else {
            ++left;
        }
    }
    shownRowsStale_ = true;
    if (hovered_ && hovered_->hidden_) setHovered(nullptr);
    if (pressed_ && pressed_->hidden_) pressed_ = nullptr;
    if (current_ && current_->hidden_) current_ = rows().value(0, nullptr);
    showForFilter(left);
    countChanged();
    return left;
}

GroupBarEntry* GroupBarGroup::firstShownEntry() const { return rows().value(0, nullptr); }

// From below (last true) the keyboard lands on the last row, from above on the first; a folded or
// empty group puts it on the caption and scrolls the group into view.
void GroupBarGroup::focusRow(bool last) {
    const QList<GroupBarEntry*>& shown = rows();
    setFocus(Qt::OtherFocusReason);
    if (collapsed_ || shown.isEmpty()) {
        current_ = nullptr;  // the caption has the keyboard
        update();
        for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                area->ensureWidgetVisible(this, 0, 0);
                break;
            }
        }
        return;
    }
    setCurrent(last ? static_cast<int>(shown.size()) - 1 : 0);
}

// False when there is no bar or no shown group in that direction, so the caller keeps the key in
// this group.
bool GroupBarGroup::focusNeighbour(int step) {
    GroupBar* bar = barOf(this);
    GroupBarGroup* next = bar != nullptr ? bar->neighbourGroup(this, step) : nullptr;
    if (next == nullptr) return false;
    next->focusRow(step < 0);
    return true;
}

GroupBarEntry* GroupBarGroup::entry(int index) const {
    return (index >= 0 && index < entries_.size()) ? entries_.at(index) : nullptr;
}

// Entries are detached and lose their actions, then deleted later, because this can run inside an
// entry's own click action.
void GroupBarGroup::clearEntries() {
    const QList<GroupBarEntry*> old = std::exchange(entries_, {});
    hiddenCount_ = 0;
    shownRows_.clear();
    for (GroupBarEntry* e : old) {
        e->group_ = nullptr;
        e->setClickAction(nullptr);
        e->deleteLater();
    }
    if (!filter_.empty()) showForFilter(0);  // back once an entry that matches arrives
    countChanged();
}

// E.g. a bold font 13 px high gives a 21 px caption.
int GroupBarGroup::captionHeight() const { return QFontMetrics(captionFont(font())).height() + 8; }

// E.g. a 13 px font gives max(16, 13) + 6 = 22 px rows.
int GroupBarGroup::rowHeight() const { return std::max(kIcon, fontMetrics().height()) + 6; }

QRect GroupBarGroup::captionRect() const { return {0, 0, width(), captionHeight()}; }

// With nothing hidden the entries themselves are the rows, so no copy is made; this relies on
// hiddenCount_ matching the entries' hidden flags.
const QList<GroupBarEntry*>& GroupBarGroup::rows() const {
    if (hiddenCount_ == 0) return entries_;
    if (shownRowsStale_) {
        shownRows_.clear();
        for (GroupBarEntry* e : entries_) {
            if (!e->isHidden()) shownRows_.append(e);
        }
        shownRowsStale_ = false;
    }
    return shownRows_;
}

QRect GroupBarGroup::rowRect(int row) const {
    if (collapsed_ || row < 0 || row >= rows().size()) return {};
    // With a 21 px caption and 22 px rows, row 1 starts at y = 21 + 2 + 22 = 45.
    return {kRowMarginX, captionHeight() + kRowMarginY + row * rowHeight(), width() - 2 * kRowMarginX, rowHeight()};
}

QRect GroupBarGroup::entryRect(int index) const {
    const GroupBarEntry* e = entry(index);
    if (e == nullptr || e->isHidden()) return {};
    // An index into all entries maps to its row among the shown ones; with nothing hidden they are
    // the same.
    return rowRect(hiddenCount_ == 0 ? index : static_cast<int>(rows().indexOf(e)));
}

// With top 23 and 22 px rows, y 50 gives (50 - 23) / 22 = row 1; -1 for a folded group, the side
// margins, the caption or below the last row.
int GroupBarGroup::rowAt(QPoint pos) const {
    const int top = captionHeight() + kRowMarginY;
    if (collapsed_ || pos.x() < kRowMarginX || pos.x() >= width() - kRowMarginX || pos.y() < top) return -1;
    const int row = (pos.y() - top) / rowHeight();
    return row < rows().size() ? row : -1;
}

void GroupBarGroup::entryHiddenChanged(GroupBarEntry* entry) {
    // Runs after the flag has flipped: plus one on hiding, minus one on showing.
    hiddenCount_ += entry->isHidden() ? 1 : -1;
    shownRowsStale_ = true;
    if (entry->isHidden()) {
        if (hovered_.data() == entry) setHovered(nullptr);
        if (pressed_.data() == entry) pressed_ = nullptr;
        if (current_.data() == entry) {
            // The keyboard moves to the row that takes its place (or the one above the last).
            const auto at = entries_.indexOf(entry);
            GroupBarEntry* next = nullptr;
            for (auto i = at + 1; i < entries_.size() && next == nullptr; ++i)
                if (!entries_.at(i)->isHidden()) next = entries_.at(i);
            for (auto i = at - 1; i >= 0 && next == nullptr; --i)
                if (!entries_.at(i)->isHidden()) next = entries_.at(i);
            current_ = next;
        }
    }
    countChanged();
}

QSize GroupBarGroup::sizeHint() const {
    // E.g. three rows of 22 px under a 21 px caption give 21 + 4 + 66 + 4 = 95; the width 200 is
    // only nominal, since the column sets it.
    const int body = collapsed_ ? 0 : 2 * kRowMarginY + static_cast<int>(rows().size()) * rowHeight();
    return {200, captionHeight() + body + kBottom};
}

// Narrow enough for just an icon and the row margins.
QSize GroupBarGroup::minimumSizeHint() const { return {2 * kRowMarginX + kIcon, sizeHint().height()}; }

void GroupBarGroup::entriesChanged() {
    // Many changes before the next paint (a whole list recoloured) cost one
    // flag test each; the paint clears the flag.
    if (repaintPending_ || !isVisible()) return;
    repaintPending_ = true;
    update();
}

void GroupBarGroup::countChanged() {
    // updateGeometry makes the column lay the groups out again on its next pass.
    updateGeometry();
    entriesChanged();
}

void GroupBarGroup::paintEvent(QPaintEvent* event) {
    // Cleared first, so a change that arrives during this paint asks for another.
    repaintPending_ = false;
    QPainter p(this);
    const QRect area = event->rect();
    const QRect head = captionRect();
    const QFont plain = font();

    if (area.intersects(head)) {
        p.fillRect(head, captionColor_);
        p.setPen(kCaptionBorder);
        p.drawRect(head.adjusted(0, 0, -1, -1));
        // The fold arrow: down while open, right while folded.
        const QPointF c(4.0 + kArrow / 2.0, head.center().y() + 0.5);
        const double h = kArrow / 2.0;
        const QPolygonF arrow =
            collapsed_ ? QPolygonF{{c.x() - h / 2, c.y() - h}, {c.x() + h / 2, c.y()}, {c.x() - h / 2, c.y() + h}}
                       : QPolygonF{{c.x() - h, c.y() - h / 2}, {c.x() + h, c.y() - h / 2}, {c.x(), c.y() + h / 2}};
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(arrow);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setFont(captionFont(plain));
        p.setPen(Qt::black);
        // The text starts 16 px in, clear of the arrow.
        const QRect text = head.adjusted(8 + kArrow, 0, -4, 0);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(caption_, Qt::ElideRight, text.width()));
        // The dotted frame on the caption marks where the keyboard is when no row has it.
        if (hasFocus() && (collapsed_ || !current_)) {
            // The keyboard is on the caption: Enter or Right opens the group.
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawRect(head.adjusted(2, 2, -3, -3));
        }
    }

    const QRect body(0, head.bottom() + 1, width(), height() - head.height());
    if (!area.intersects(body)) return;
    p.fillRect(body.intersected(area), bodyColor_);
    const QList<GroupBarEntry*>& shown = rows();
    const int count = collapsed_ ? 0 : static_cast<int>(shown.size());
    if (count == 0) return;
    const int h = rowHeight();
    const int top = head.height() + kRowMarginY;
    // Only rows touching the repainted area are drawn: with top 23 and 22 px rows, an area from y
    // 60 starts at row 37 / 22 = 1; the clamp keeps areas above or below the rows in range.
    const int first = std::clamp((area.top() - top) / h, 0, count - 1);
    const int last = std::clamp((area.bottom() - top) / h, 0, count - 1);
    QFont underlined = plain;
    underlined.setUnderline(true);
    const QFontMetrics fm(plain);
    for (int i = first; i <= last; ++i) {
        const GroupBarEntry* e = shown.at(i);
        const QRect row = rowRect(i);
        // The current row is highlighted only while this group has the focus.
        if (e == current_.data() && hasFocus()) p.fillRect(row, kCurrentRow);
        const QPixmap& icon = iconPixmap(e->iconIndex());
        if (!icon.isNull()) p.drawPixmap(row.left() + kPadX, row.top() + (h - kIcon) / 2, icon);
        const QRect text = row.adjusted(kPadX + kIcon + kGap, 0, -kPadX, 0);
        p.setFont(e == hovered_.data() ? underlined : plain);
        p.setPen(e->fontColor());
        // Cut in the middle: the serial number at the end stays readable.
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(e->caption(), Qt::ElideMiddle, text.width()));
    }
    if (hasFocus() && current_ && !collapsed_) {
        const QRect row = rowRect(static_cast<int>(shown.indexOf(current_.data())));
        if (row.intersects(area)) {
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(row.adjusted(0, 0, -1, -1));
        }
    }
}

void GroupBarGroup::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // Hover drives both the underline and the hand cursor.
    GroupBarEntry* e = entryAt(pos);
    setHovered(e);
    setCursor(e != nullptr ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void GroupBarGroup::leaveEvent(QEvent*) { setHovered(nullptr); }

void GroupBarGroup::hideEvent(QHideEvent*) { repaintPending_ = false; }

void GroupBarGroup::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    // Where the press started decides what the release may do; the keyboard's row follows the
    // pressed entry.
    captionPressed_ = captionRect().contains(pos);
    pressed_ = entryAt(pos);
    if (pressed_) current_ = pressed_;
}

// As a button does: the click counts when the mouse goes up over the same
// entry (or caption) it went down on.
void GroupBarGroup::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    // The exchange clears the caption flag on every release, wherever the mouse is.
    if (std::exchange(captionPressed_, false) && captionRect().contains(pos)) {
        setCollapsed(!collapsed_);
        return;
    }
    GroupBarEntry* target = std::exchange(pressed_, nullptr).data();
    if (target != nullptr && target == entryAt(pos)) target->click();
}

void GroupBarGroup::keyPressEvent(QKeyEvent* event) {
    // A folded group counts no rows, so arrows pass straight on to neighbouring groups; at is -1
    // while the caption has the keyboard, so Down then goes to row 0.
    const int count = collapsed_ ? 0 : static_cast<int>(rows().size());
    const int at = current_ ? static_cast<int>(rows().indexOf(current_.data())) : -1;
    switch (event->key()) {
        case Qt::Key_Up:
            // Past the first row the keyboard goes on to the group above.
            if (count > 0 && at > 0) {
                setCurrent(at - 1);
            } else if (!focusNeighbour(-1) && count > 0) {
                setCurrent(0);
            }
            break;
        case Qt::Key_Down:
            if (count > 0 && at < count - 1) {
                setCurrent(at + 1);
            } else if (!focusNeighbour(1) && count > 0) {
                setCurrent(count - 1);
            }
            break;
        case Qt::Key_Home:
            if (count > 0) setCurrent(0);
            break;
        case Qt::Key_End:
            if (count > 0) setCurrent(count - 1);
            break;
        case Qt::Key_Left:
            setCollapsed(true);
            break;
        case Qt::Key_Right:
            setCollapsed(false);
            break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With no current row, or folded, Space and Enter fold or open the group instead.
            if (count > 0 && current_) {
                current_->click();
            } else {
                setCollapsed(!collapsed_);
            }
            break;
        default:
            // Printable keys go to the bar's textTyped signal; without a bar they fall to QWidget,
            // which passes them on.
            if (typesText(event)) {
                if (GroupBar* bar = barOf(this)) {
                    emit bar->textTyped(event->text());
                    break;
                }
            }
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void GroupBarGroup::focusInEvent(QFocusEvent* event) {
    // Focus arriving by Tab lands on the first shown row when none was current.
    if (!current_ && !rows().isEmpty()) current_ = rows().first();
    update();
    QWidget::focusInEvent(event);
}

void GroupBarGroup::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void GroupBarGroup::setCurrent(int row) {
    // An out-of-range row leaves no current row.
    current_ = rows().value(row, nullptr);
    update();
    const QRect rect = rowRect(row);
    for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            const QPoint centre = mapTo(area->widget(), rect.center());
            // Scrolls to the row's centre with a vertical margin of a row height, so the whole row
            // comes into view.
            area->ensureVisible(centre.x(), centre.y(), 0, rect.height());
            break;
        }
    }
}

bool GroupBarGroup::event(QEvent* event) {
    // The whole caption of the entry under the mouse, for captions cut short.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Passing the row's rectangle makes the tip vanish once the mouse leaves that row; the
        // event is consumed either way.
        if (const GroupBarEntry* e = entryAt(help->pos()))
            QToolTip::showText(help->globalPos(), e->caption(), this, rowRect(rowAt(help->pos())));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void GroupBarGroup::changeEvent(QEvent* event) {
    // Caption and row heights come from the font, so the size hint changes.
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

void GroupBarGroup::setHovered(GroupBarEntry* entry) {
    if (hovered_.data() == entry) return;
    hovered_ = entry;
    update();
}

// The device icons are drawn once per index and kept.
const QPixmap& GroupBarGroup::iconPixmap(int index) {
    auto it = icons_.find(index);
    // The first request for an index draws the ImageList icon at 16 by 16; later requests reuse
    // it.
    if (it == icons_.end()) it = icons_.insert(index, ImageList::icon(index).pixmap(kIcon, kIcon));
    return *it;
}

GroupBar::GroupBar(QWidget* parent) : QScrollArea(parent) {
    // The column follows the viewport's width; captions are elided, so no horizontal scrolling is
    // needed.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column_ = new GroupBarColumn(groups_);
    setWidget(column_);
}

// The column and its groups go first: the column reads the list of groups.
GroupBar::~GroupBar() { delete column_; }

GroupBarGroup* GroupBar::addGroup(const QString& caption) {
    auto* g = new GroupBarGroup(caption, column_);
    // Numbered by position from 1: the third group added is RzGroup3.
    g->setObjectName(QStringLiteral("RzGroup%1").arg(groups_.size() + 1));
    groups_.append(g);
    g->show();                                      // the column lays it out below the others
    // During a search a new group gets the filter at once and, having no entries, stays hidden.
    if (!filter_.empty()) g->applyFilter(filter_);  // empty, so hidden until an entry matches
    // A repeated caption keeps the first group in the lookup, so findGroup returns the earliest
    // one.
    if (!byCaption_.contains(caption)) byCaption_.insert(caption, g);
    return g;
}

GroupBarGroup* GroupBar::group(int index) const {
    return (index >= 0 && index < groups_.size()) ? groups_.at(index) : nullptr;
}

GroupBarGroup* GroupBar::findGroup(const QString& caption) const { return byCaption_.value(caption, nullptr); }

void GroupBar::clearAllEntries() {
    // Groups stay; only their entries go.
    for (GroupBarGroup* g : groups_) g->clearEntries();
}

int GroupBar::setFilter(const QString& text) {
    filterText_ = text;
    // Folded once here, then shared by every group; returns how many entries match in all.
    filter_ = foldTurkish(text.toStdString());
    int left = 0;
    for (GroupBarGroup* g : groups_) left += g->applyFilter(filter_);
    return left;
}

GroupBarEntry* GroupBar::firstShownEntry() const {
    for (const GroupBarGroup* g : groups_) {
        if (g->isHidden()) continue;
        if (GroupBarEntry* e = g->firstShownEntry()) return e;
    }
    return nullptr;
}

GroupBarGroup* GroupBar::neighbourGroup(const GroupBarGroup* from, int step) const {
    const auto at = groups_.indexOf(const_cast<GroupBarGroup*>(from));
    if (at < 0) return nullptr;
    // Callers pass 1 or -1; hidden groups are skipped, and null comes back at either end or when
    // from is not in this bar.
    for (auto i = at + step; i >= 0 && i < groups_.size(); i += step)
        if (!groups_.at(i)->isHidden()) return groups_.at(i);
    return nullptr;
}

bool GroupBar::focusFirstEntry() {
    for (GroupBarGroup* g : groups_) {
        if (g->isHidden()) continue;
        // The first shown group takes the focus on its first row, or on its caption if folded or
        // empty.
        g->focusRow(false);
        return true;
    }
    return false;
}

void GroupBar::keyPressEvent(QKeyEvent* event) {
    // The bar itself has the focus only before any group took it.
    if (typesText(event)) {
        emit textTyped(event->text());
        event->accept();
        return;
    }
    // Down moves the keyboard into the first shown group; otherwise the scroll area gets the key.
    if (event->key() == Qt::Key_Down && focusFirstEntry()) {
        event->accept();
        return;
    }
    QScrollArea::keyPressEvent(event);
}

}  // namespace izleme
