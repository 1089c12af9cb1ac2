// The collapsible group bar of the device list: a vertical, scrollable column
// of groups, each a caption that folds its body and a list of icon entries.
// Entries are light objects that their group's widget paints, so a list of
// many thousands of devices builds, recolours and scrolls quickly.
#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <functional>
#include <optional>

#include "toolkit/core/TurkishFold.h"

class QAbstractButton;

namespace izleme {

class GroupBarColumn;
class GroupBarGroup;

// One entry: caption, icon index, font colour and click action. Not a widget:
// its group paints it and turns mouse clicks on it into click().
class GroupBarEntry : public QObject {
    Q_OBJECT
public:
    ~GroupBarEntry() override;

    QString caption() const { return caption_; }
    int iconIndex() const { return iconIndex_; }
    void setIconIndex(int index);
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& color);
    // A hidden entry keeps its place among the entries but gets no row: the
    // rows below close up, and neither the mouse nor the keyboard reach it.
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    // Runs on every click; the action may clear the list this entry is in.
    void setClickAction(std::function<void(GroupBarEntry*)> action) { action_ = std::move(action); }

    // A hidden button whose click() clicks this entry, for code that drives
    // entries as buttons; made on first use, it goes away with the entry.
    QAbstractButton* clickHandle();

public slots:
    // What a mouse click on the entry does: runs the click action.
    void click();

private:
    friend class GroupBarGroup;
    GroupBarEntry(const QString& caption, int iconIndex, GroupBarGroup* group);

    QString caption_;
    FoldedText folded_;  // the caption as a search compares it, folded once
    int iconIndex_ = -1;
    bool hidden_ = false;
    QColor fontColor_ = Qt::black;
    std::function<void(GroupBarEntry*)> action_;
    GroupBarGroup* group_;  // null once the entry left its group
    QPointer<QAbstractButton> handle_;
};

// A group of the bar: one widget that paints its caption (a click on it folds
// the group) and, below it, its entries as rows of icon and caption. Only the
// rows in sight are painted; many changes before a paint cost one repaint.
class GroupBarGroup : public QWidget {
    Q_OBJECT
public:
    explicit GroupBarGroup(const QString& caption, QWidget* parent = nullptr);
    ~GroupBarGroup() override;

    QString caption() const { return caption_; }
    QColor captionColor() const { return captionColor_; }
    QColor bodyColor() const { return bodyColor_; }
    void setColors(const QColor& captionColor, const QColor& bodyColor);

    bool isCollapsed() const { return collapsed_; }
    void setCollapsed(bool collapsed);

    // The new entry becomes entry 0.
    GroupBarEntry* insertEntryAtTop(const QString& caption, int iconIndex = -1);
    int entryCount() const { return static_cast<int>(entries_.size()); }
    GroupBarEntry* entry(int index) const;  // null outside 0..entryCount()-1
    // Removes every entry; entries go away once control returns to the event
    // loop, so a click action may clear the list it was clicked in.
    void clearEntries();

    // Keeps the entries whose caption holds the folded text (foldTurkish) and
    // hides the others; entries inserted later follow the same text. While a
    // text is set, a group with no entry left hides and one with entries left
    // opens; with an empty text every entry and group shows again and each
    // group is folded as it was before the search began. Returns the number
    // of entries left.
    int applyFilter(const FoldedText& text);
    // The first entry that has a row (folded groups count their entries).
    GroupBarEntry* firstShownEntry() const;
    // The keyboard's entry; it is marked while the group has the focus.
    GroupBarEntry* currentEntry() const { return current_.data(); }
    // The focus on this group, with the keyboard on its first or last row
    // (on its caption while folded or empty).
    void focusRow(bool last);

    // Where the caption and entry `index` lie in this widget; an empty
    // rectangle for an entry outside the range, a hidden entry, or while the
    // group is folded.
    QRect captionRect() const;
    QRect entryRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Up, Down, Home, End pick the current entry, Space or Enter clicks it,
    // Left folds the group and Right opens it.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class GroupBarEntry;
    int captionHeight() const;
    int rowHeight() const;
    // The entries that have rows, top to bottom: all of them while none is hidden.
    const QList<GroupBarEntry*>& rows() const;
    QRect rowRect(int row) const;
    int rowAt(QPoint pos) const;
    GroupBarEntry* entryAt(QPoint pos) const { return rows().value(rowAt(pos), nullptr); }
    void entryHiddenChanged(GroupBarEntry* entry);
    void setHovered(GroupBarEntry* entry);
    void setCurrent(int row);  // and scrolls it into sight
    // The neighbouring group's first (step 1) or last (step -1) row takes the
    // keyboard; false when there is none.
    bool focusNeighbour(int step);
    bool matchesFilter(const GroupBarEntry* entry) const;
    void showForFilter(int entriesLeft);
    void entriesChanged();  // repaint once
    void countChanged();    // new height, and repaint
    const QPixmap& iconPixmap(int index);

    QString caption_;
    QList<GroupBarEntry*> entries_;
    int hiddenCount_ = 0;
    mutable QList<GroupBarEntry*> shownRows_;  // rows() while some entries are hidden
    mutable bool shownRowsStale_ = false;
    QColor captionColor_ = QColor(0xC0, 0xC0, 0xC0);
    QColor bodyColor_ = QColor(0xFF, 0xFB, 0xF0);
    bool collapsed_ = false;
    FoldedText filter_;                       // empty: no search
    std::optional<bool> foldedBeforeSearch_;  // while a search is on
    bool repaintPending_ = false;
    bool captionPressed_ = false;
    QPointer<GroupBarEntry> hovered_;
    QPointer<GroupBarEntry> pressed_;
    QPointer<GroupBarEntry> current_;  // the keyboard's entry
    QHash<int, QPixmap> icons_;
};

class GroupBar : public QScrollArea {
    Q_OBJECT
public:
    using Group = GroupBarGroup;
    using Entry = GroupBarEntry;

    explicit GroupBar(QWidget* parent = nullptr);
    ~GroupBar() override;

    Group* addGroup(const QString& caption);  // appended below the others
    int groupCount() const { return static_cast<int>(groups_.size()); }
    Group* group(int index) const;                   // null outside the range
    Group* findGroup(const QString& caption) const;  // exact match, first found
    void clearAllEntries();                          // the groups stay

    // Narrows the list to the entries whose caption holds text, compared the
    // Turkish way (toolkit/core/TurkishFold.h); an empty text shows them all
    // again. Groups added later follow it. Returns the number of entries left.
    int setFilter(const QString& text);
    QString filter() const { return filterText_; }
    // The first entry left, top to bottom; null when none is.
    Entry* firstShownEntry() const;
    // The keyboard's place in the list: the first group shown, on its first
    // row. False when no group is shown.
    bool focusFirstEntry();
    // The group after (step 1) or before (step -1) from that is shown, or null.
    Group* neighbourGroup(const Group* from, int step) const;

signals:
    // A printable key was pressed while the list had the focus: its text, for a search box.
    void textTyped(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class GroupBarGroup;
    QList<Group*> groups_;  // before column_, which refers to it
    GroupBarColumn* column_;
    QHash<QString, Group*> byCaption_;  // the first group of each caption
    QString filterText_;
    FoldedText filter_;
};

}  // namespace izleme
