// The Qt model of the track table: every call is forwarded to the table's data source.
#include "mainwindow/TrackTableModel.h"

#include "mainwindow/ReadableColours.h"
#include "mainwindow/TrackTableDataSource.h"
#include "util/CellText.h"
#include "util/TextFormat.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QString>
#include <QStyle>

#include <algorithm>
#include <string>
#include <type_traits>
#include <variant>

namespace sorrel {

namespace {

// The last branch takes the date, the one alternative not named above it. An alternative added to
// TrackValue would land there too, so it needs a branch of its own unless stringWithDate accepts
// it.
QVariant displayValue(const TrackValue& value)
{
    return std::visit(
        [](const auto& held) -> QVariant {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::string>)
                return QString::fromUtf8(held.data(), static_cast<qsizetype>(held.size()));
            else if constexpr (std::is_same_v<Held, int32_t>)
                return QVariant(static_cast<int>(held));
            else if constexpr (std::is_same_v<Held, int64_t>)
                return QVariant(static_cast<qlonglong>(held));
            else if constexpr (std::is_same_v<Held, bool>)
                return QVariant(held);
            else
                return QString::fromStdString(stringWithDate(held));
        },
        value);
}

// Dates are compared as seconds, since their display text need not sort in order of time; other
// values sort as they are.
QVariant sortValue(const TrackValue& value)
{
    if (const auto* date = std::get_if<TrackDate>(&value))
        return QVariant(static_cast<qlonglong>(date->secondsSince2001));
    return displayValue(value);
}

enum class RowLookIcon { None, Keeper, Lost };

// Lost wins over keeper when both are set. The icon and the accessible description both go through
// here, so they cannot disagree.
RowLookIcon lookIcon(const TrackTableDataSource::RowLook& look)
{
    if (look.lost)
        return RowLookIcon::Lost;
    return look.keeper ? RowLookIcon::Keeper : RowLookIcon::None;
}

QString text(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

// The position in this list is the column number in the model, so the check column has to stay at
// checkedColumn. The identifiers are the keys handed to the data source, and data() and cellText()
// compare some of them by name. The titles are only marked for translation here; headerData
// translates them under the same context.
const std::vector<TrackTableModel::Column>& TrackTableModel::columns()
{
    static const std::vector<Column> all = {
        {"checked", "", 30, false},
        {"title", QT_TRANSLATE_NOOP("TrackTableModel", "Title"), 230, false},
        {"artist", QT_TRANSLATE_NOOP("TrackTableModel", "Artist"), 160, false},
        {"album", QT_TRANSLATE_NOOP("TrackTableModel", "Album"), 160, false},
        {"duration", QT_TRANSLATE_NOOP("TrackTableModel", "Time"), 60, true},
        {"added", QT_TRANSLATE_NOOP("TrackTableModel", "Added"), 150, false},
        {"playCount", QT_TRANSLATE_NOOP("TrackTableModel", "Plays"), 50, true},
        {"stars", QT_TRANSLATE_NOOP("TrackTableModel", "Rating"), 80, false},
        {"ext", QT_TRANSLATE_NOOP("TrackTableModel", "Ext"), 45, false},
        {"size", QT_TRANSLATE_NOOP("TrackTableModel", "Size"), 85, true},
        {"genre", QT_TRANSLATE_NOOP("TrackTableModel", "Genre"), 110, false},
        {"fileType", QT_TRANSLATE_NOOP("TrackTableModel", "Kind"), 130, false},
        {"location", QT_TRANSLATE_NOOP("TrackTableModel", "Location"), 220, false},
        {"quality", QT_TRANSLATE_NOOP("TrackTableModel", "Quality"), 120, false},
    };
    return all;
}

// Gives -1 for an unknown identifier, so the result has to be tested before it is used as a
// column; "title" gives 1.
int TrackTableModel::columnOf(std::string_view identifier)
{
    const auto& all = columns();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].identifier == identifier)
            return static_cast<int>(i);
    }
    return -1;
}

// Keeps a reference, so the data source has to outlive the model.
TrackTableModel::TrackTableModel(TrackTableDataSource& dataSource, QObject* parent)
    : QAbstractTableModel(parent)
    , source(dataSource)
{
}

void TrackTableModel::reload()
{
    // The model holds no copy of the rows, so a reset is enough to make the views ask for
    // everything again. It also costs them their selection and current index, which is why a
    // changed check goes through dataChanged in setData instead.
    beginResetModel();
    endResetModel();
}

int TrackTableModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so Qt expects 0 under any valid parent; columnCount does the
    // same.
    return parent.isValid() ? 0 : source.numberOfRowsInTableView();
}

int TrackTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns().size());
}

// Views call this for several roles for each cell they paint, and most roles go to the data source
// anew, so its answers, rowLook above all, have to be quick. Only the column is checked here; the
// row is passed on as it is.
QVariant TrackTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= columnCount())
        return {};
    const Column& column = columns()[static_cast<size_t>(index.column())];
    const std::string identifier(column.identifier);
    const bool isCheckColumn = index.column() == checkedColumn;

    switch (role) {
    case Qt::CheckStateRole: {
        // An invalid value, unlike Unchecked, keeps the view from drawing a box in the other
        // columns. In the check column, a missing value or one that is not a bool reads as
        // unchecked.
        if (!isCheckColumn)
            return {};
        const auto value = source.objectValueForTableColumn(identifier, index.row());
        const bool* checked = value ? std::get_if<bool>(&*value) : nullptr;
        return (checked && *checked) ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::DisplayRole:
        return isCheckColumn ? QVariant() : cellText(identifier, index.row());
    case Qt::ToolTipRole: {
        // What the row has to tell goes before the cell's own text, which otherwise serves to show
        // in full what a narrow column cuts off.
        const std::string tip = source.rowLook(index.row()).toolTip;
        if (!tip.empty())
            return text(tip);
        return isCheckColumn ? QVariant() : cellText(identifier, index.row());
    }
    case SortRole: {
        // Sorting takes the raw value, not the text shown: as text, "10" would come before "9".
        const auto value = source.rawValueForTableColumn(identifier, index.row());
        return value ? sortValue(*value) : QVariant();
    }
    case Qt::BackgroundRole: {
        // The title cell shows what the track is; the rest of the row shows its group.
        if (identifier == "title") {
            const auto colour = source.willDisplayCell(identifier, index.row());
            return colour ? QVariant(*colour) : QVariant();
        }
        return source.rowLook(index.row()).banded ? QVariant(bandColour()) : QVariant();
    }
    case Qt::FontRole: {
        if (!source.rowLook(index.row()).flagged)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    case Qt::ForegroundRole: {
        const bool flagged = source.rowLook(index.row()).flagged;
        // A fixed background takes a fixed text colour: the palette's could be white.
        if (identifier == "title") {
            // A title cell with a background of its own is settled here, and one without falls
            // through to the rules for the rest of the row. The flag colour is fitted to the
            // background actually given.
            if (const auto colour = source.willDisplayCell(identifier, index.row()))
                return flagged ? flagColourOn(*colour) : titleTextColour();
        }
        // An invalid value leaves the text in the view's own palette colour.
        if (!flagged)
            return {};
        if (source.rowLook(index.row()).banded)
            return flagColourOn(bandColour());
        return flagColour();
    }
    case Qt::DecorationRole: {
        // Only the title cell carries the icon, so that it shows once in a row.
        if (identifier != "title")
            return {};
        // Kept copies and lost tracks are told by an icon as well as by colour.
        const RowLookIcon icon = lookIcon(source.rowLook(index.row()));
        if (icon == RowLookIcon::None)
            return {};
        return QApplication::style()->standardIcon(icon == RowLookIcon::Lost
                                                       ? QStyle::SP_MessageBoxWarning
                                                       : QStyle::SP_DialogApplyButton);
    }
    case Qt::AccessibleDescriptionRole: {
        if (identifier != "title")
            return {};
        const RowLookIcon icon = lookIcon(source.rowLook(index.row()));
        if (icon == RowLookIcon::None)
            return {};
        return QString::fromLatin1(icon == RowLookIcon::Lost ? lostName : keeperName);
    }
    case Qt::TextAlignmentRole:
        if (column.numeric)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

bool TrackTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != checkedColumn || role != Qt::CheckStateRole)
        return false;
    // Qt::Checked is 2, so a partial check, which is 1, counts as unchecked.
    const bool checked = value.toInt() == Qt::Checked;
    // Has to come before the range is asked for and the signal is sent, since the views read the
    // new state back while handling dataChanged.
    source.setObjectValue(TrackValue(checked), std::string(columns()[checkedColumn].identifier),
                          index.row());
    // The whole group may change its flag with one check.
    const auto [first, last] = source.rowsSharingCheck(index.row());
    // The min and max keep the edited row inside the range whatever the data source returns. A
    // check in row 5 of a group from 4 to 7 reports rows 4 to 7, and columns 0 to 13, because bold
    // and colour run across the whole row.
    Q_EMIT dataChanged(this->index(std::min(first, index.row()), 0),
                       this->index(std::max(last, index.row()), columnCount() - 1));
    return true;
}

// Size, rating and play count have formats of their own; the other columns show the data source's
// value. A size without a byte count falls through to that value too, while a missing rating
// leaves the cell empty.
QVariant TrackTableModel::cellText(const std::string& identifier, int row) const
{
    if (identifier == "size") {
        const auto bytes = source.rawValueForTableColumn(identifier, row);
        // A negative size becomes 0 before the cast; -1 would otherwise turn into
        // 18446744073709551615 bytes.
        if (const auto* count = bytes ? std::get_if<int64_t>(&*bytes) : nullptr)
            return text(CellText::size(static_cast<uint64_t>(std::max<int64_t>(0, *count))));
    } else if (identifier == "stars") {
        const auto rating = source.objectValueForTableColumn(identifier, row);
        if (const auto* stars = rating ? std::get_if<int32_t>(&*rating) : nullptr)
            return text(CellText::stars(*stars));
        return {};
    } else if (identifier == "playCount") {
        // A missing count is still passed to CellText for its text, so a row past the end is
        // stopped here and stays empty.
        if (source.numberOfRowsInTableView() <= row)
            return {};
        const auto count = source.objectValueForTableColumn(identifier, row);
        const auto* plays = count ? std::get_if<int32_t>(&*count) : nullptr;
        return text(CellText::playCount(plays ? std::optional<int32_t>(*plays) : std::nullopt));
    }
    const auto value = source.objectValueForTableColumn(identifier, row);
    return value ? displayValue(*value) : QVariant();
}

// Read from the palette at each call, so a changed theme shows at the next painting. Where the two
// base colours are equal, black text on a white base gives 255 * 0.93, a grey of about 237.
QColor TrackTableModel::bandColour()
{
    const QPalette palette = QGuiApplication::palette();
    const QColor base = palette.color(QPalette::Base);
    const QColor alternate = palette.color(QPalette::AlternateBase);
    if (alternate != base)
        return alternate;
    // A palette without its own alternate colour: the base, a little toward the text.
    QColor layer = palette.color(QPalette::Text);
    layer.setAlphaF(0.07f);
    return ReadableColours::over(layer, base);
}

QColor TrackTableModel::flagColour()
{
    return flagColourOn(QGuiApplication::palette().color(QPalette::Base));
}

QColor TrackTableModel::flagColourOn(const QColor& background)
{
    // On white this red has a contrast of about 6.1 and stays as it is; on black it has only about
    // 3.5, below the minimum of 4.5, and is lightened.
    return ReadableColours::readableOn(QColor(200, 0, 0), background);
}

QColor TrackTableModel::titleTextColour()
{
    // Unlike the flag colour, this is not fitted to the background, so the title backgrounds have
    // to be light: black reaches a contrast of 4.5 from a luminance of 0.175 upwards.
    return QColor(0, 0, 0);
}

Qt::ItemFlags TrackTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without this flag the view shows the box but does not let the user toggle it. No column is
    // editable, so the check is the only thing a user can change in a cell.
    if (index.column() == checkedColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant TrackTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical sections get nothing, where the base class would give row numbers.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const Column& column = columns()[static_cast<size_t>(section)];
    // Translated at each call, under the context the titles were marked with in columns(); under
    // another one the translations would not be found.
    if (role == Qt::DisplayRole)
        return QCoreApplication::translate("TrackTableModel", column.title);
    if (role == Qt::TextAlignmentRole && column.numeric)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

} // namespace sorrel
