// The Qt model of the track table: every call is forwarded to the table's data source.
#pragma once

#include <QAbstractTableModel>
#include <QColor>

#include <string_view>
#include <vector>

namespace sorrel {

class TrackTableDataSource;

class TrackTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        std::string_view identifier; // a record key, or "duration"/"added"
        const char* title;
        int width;
        bool numeric;
    };
    static const std::vector<Column>& columns();
    static constexpr int checkedColumn = 0;
    // The record's own values (numbers, dates as seconds), for sorting by a proxy.
    static constexpr int SortRole = Qt::UserRole + 1;
    // The faint background of every other group, and the text colour of a group that would
    // lose every copy, both from the application's palette; the flag as it reads on the
    // palette's base, and as it reads on another background.
    static QColor bandColour();
    static QColor flagColour();
    static QColor flagColourOn(const QColor& background);
    // The text of a title cell, whose background is fixed whatever the palette.
    static QColor titleTextColour();
    // What a screen reader says of the title cell of a kept copy and of a lost track.
    static constexpr const char* keeperName = "kept copy";
    static constexpr const char* lostName = "lost track: it has no file";
    // The position of the column with this identifier, -1 when there is none.
    static int columnOf(std::string_view identifier);

    explicit TrackTableModel(TrackTableDataSource& source, QObject* parent = nullptr);

    // Asks the data source again for everything (the table's reload).
    void reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    // What a cell shows: sizes, ratings and play counts made readable.
    QVariant cellText(const std::string& identifier, int row) const;

    TrackTableDataSource& source;
};

} // namespace sorrel
