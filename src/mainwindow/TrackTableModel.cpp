// The Qt model of the track table: every call is forwarded to the table's data source.
#include "mainwindow/TrackTableModel.h"

#include "mainwindow/TrackTableDataSource.h"
#include "util/CellText.h"
#include "util/TextFormat.h"

#include <QCoreApplication>
#include <QFont>
#include <QString>

#include <algorithm>
#include <string>
#include <type_traits>
#include <variant>

namespace sorrel {

namespace {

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

QVariant sortValue(const TrackValue& value)
{
    if (const auto* date = std::get_if<TrackDate>(&value))
        return QVariant(static_cast<qlonglong>(date->secondsSince2001));
    return displayValue(value);
}

QString text(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

const std::vector<TrackTableModel::Column>& TrackTableModel::columns()
{
    static const std::vector<Column> all = {
        {"checked", "", 30, false},
        {"title", "Title", 230, false},
        {"artist", "Artist", 160, false},
        {"album", "Album", 160, false},
        {"duration", "Time", 60, true},
        {"added", "Added", 150, false},
        {"playCount", "Plays", 50, true},
        {"stars", "Rating", 80, false},
        {"ext", "Ext", 45, false},
        {"size", "Size", 85, true},
        {"genre", "Genre", 110, false},
        {"fileType", "Kind", 130, false},
        {"location", "Location", 220, false},
        {"quality", "Quality", 120, false},
    };
    return all;
}

int TrackTableModel::columnOf(std::string_view identifier)
{
    const auto& all = columns();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].identifier == identifier)
            return static_cast<int>(i);
    }
    return -1;
}

TrackTableModel::TrackTableModel(TrackTableDataSource& dataSource, QObject* parent)
    : QAbstractTableModel(parent)
    , source(dataSource)
{
}

void TrackTableModel::reload()
{
    beginResetModel();
    endResetModel();
}

int TrackTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : source.numberOfRowsInTableView();
}

int TrackTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns().size());
}

QVariant TrackTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= columnCount())
        return {};
    const Column& column = columns()[static_cast<size_t>(index.column())];
    const std::string identifier(column.identifier);
    const bool isCheckColumn = index.column() == checkedColumn;

    switch (role) {
    case Qt::CheckStateRole: {
        if (!isCheckColumn)
            return {};
        const auto value = source.objectValueForTableColumn(identifier, index.row());
        const bool* checked = value ? std::get_if<bool>(&*value) : nullptr;
        return (checked && *checked) ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::DisplayRole:
        return isCheckColumn ? QVariant() : cellText(identifier, index.row());
    case Qt::ToolTipRole: {
        const std::string tip = source.rowLook(index.row()).toolTip;
        if (!tip.empty())
            return text(tip);
        return isCheckColumn ? QVariant() : cellText(identifier, index.row());
    }
    case SortRole: {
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
    case Qt::ForegroundRole:
        return source.rowLook(index.row()).flagged ? QVariant(flagColour()) : QVariant();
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
    const bool checked = value.toInt() == Qt::Checked;
    source.setObjectValue(TrackValue(checked), std::string(columns()[checkedColumn].identifier),
                          index.row());
    // The whole group may change its flag with one check.
    const auto [first, last] = source.rowsSharingCheck(index.row());
    Q_EMIT dataChanged(this->index(std::min(first, index.row()), 0),
                       this->index(std::max(last, index.row()), columnCount() - 1));
    return true;
}

QVariant TrackTableModel::cellText(const std::string& identifier, int row) const
{
    if (identifier == "size") {
        const auto bytes = source.rawValueForTableColumn(identifier, row);
        if (const auto* count = bytes ? std::get_if<int64_t>(&*bytes) : nullptr)
            return text(CellText::size(static_cast<uint64_t>(std::max<int64_t>(0, *count))));
    } else if (identifier == "stars") {
        const auto rating = source.objectValueForTableColumn(identifier, row);
        if (const auto* stars = rating ? std::get_if<int32_t>(&*rating) : nullptr)
            return text(CellText::stars(*stars));
        return {};
    } else if (identifier == "playCount") {
        if (source.numberOfRowsInTableView() <= row)
            return {};
        const auto count = source.objectValueForTableColumn(identifier, row);
        const auto* plays = count ? std::get_if<int32_t>(&*count) : nullptr;
        return text(CellText::playCount(plays ? std::optional<int32_t>(*plays) : std::nullopt));
    }
    const auto value = source.objectValueForTableColumn(identifier, row);
    return value ? displayValue(*value) : QVariant();
}

QColor TrackTableModel::bandColour()
{
    // Grey with little alpha reads as a faint band on light and dark themes alike.
    return QColor(128, 128, 128, 30);
}

QColor TrackTableModel::flagColour()
{
    return QColor(200, 0, 0);
}

Qt::ItemFlags TrackTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == checkedColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant TrackTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const Column& column = columns()[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole)
        return QCoreApplication::translate("TrackTableModel", column.title);
    if (role == Qt::TextAlignmentRole && column.numeric)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

} // namespace sorrel
