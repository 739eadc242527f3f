// Details… of the deletion bar: the deleted tracks and the files that stayed, in a window that
// fits the screen.
#include "mainwindow/DeletionDetailsWindow.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace sorrel {

namespace {

// A read-only table whose cells are asked for when drawn, so that thousands of rows cost
// nothing until they scroll into view.
class TextRows : public QAbstractTableModel {
public:
    using Cell = std::function<const std::string&(int row, int column)>;
    // The row count is fixed here and no change is ever signalled to the views, so the data behind
    // cellAt must keep its size while the model lives. The window meets this by reading from const
    // details.
    TextRows(QStringList titles, int count, Cell cellAt, QObject* parent)
        : QAbstractTableModel(parent)
        , headings(std::move(titles))
        , rows(count)
        , cell(std::move(cellAt))
    {
    }
    // Only the invisible root has rows; Qt expects a table's cells to report no children.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(headings.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The tooltip repeats the cell's text, so a value cut off by a narrow column can still be
        // read by hovering.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        return QString::fromStdString(cell(index.row(), index.column()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return headings.value(section);
    }

private:
    QStringList headings;
    int rows;
    Cell cell;
};

// The view does not take ownership of the model, so the caller must give the model a parent of its
// own.
QTableView* listView(QAbstractItemModel* model, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setModel(model);
    view->verticalHeader()->hide();
    // One height for all rows, a text line plus 6 pixels, fits because wrapping is off and spares
    // measuring each row.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    return view;
}

QGroupBox* titled(const QString& title, QWidget* content, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    // Adding the content to the layout also makes it a child of the box, so hiding the box hides
    // its table.
    layout->addWidget(content);
    return box;
}

} // namespace

DeletionDetailsWindow::DeletionDetailsWindow(const std::string& headline,
                                             std::shared_ptr<const DeletionDetails> details,
                                             QWidget* parent)
    : QDialog(parent)
    , shown(std::move(details))
    , headlineText(new QLabel(QString::fromStdString(headline), this))
    , deletedView(nullptr)
    , stayedView(nullptr)
    , copy(nullptr)
{
    setObjectName(QStringLiteral("deletionDetails"));
    setWindowTitle(tr("Deletion Details"));
    setSizeGripEnabled(true);
    headlineText->setWordWrap(true);
    headlineText->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The pointer is dereferenced at once and must not be null. The reference stays valid because
    // the window holds its own share of the details, even after the bar has moved on to another
    // report.
    const auto& deleted = shown->deleted();
    auto* deletedRows = new TextRows(
        {tr("Title"), tr("Artist"), tr("Album"), tr("Size")}, static_cast<int>(deleted.size()),
        [this](int row, int column) -> const std::string& {
            // Looked up through shown on each call; the cell is returned by reference, so the
            // string has to live in the details and not in a temporary.
            const DeletionDetails::DeletedTrack& track = shown->deleted()[static_cast<size_t>(row)];
            switch (column) {
            case 0:
                return track.title;
            case 1:
                return track.artist;
            case 2:
                return track.album;
            // Column 3, the size, which arrives as finished text. The cases must stay in the order
            // of the titles above.
            default:
                return track.size;
            }
        },
        this);
    const auto& stayed = shown->stayed();
    auto* stayedRows = new TextRows(
        {tr("File"), tr("Why it stayed")}, static_cast<int>(stayed.size()),
        [this](int row, int column) -> const std::string& {
            const DeletionDetails::StayedFile& file = shown->stayed()[static_cast<size_t>(row)];
            return column == 0 ? file.file : file.reason;
        },
        this);

    deletedView = listView(deletedRows, this);
    deletedView->setObjectName(QStringLiteral("deletedTracks"));
    // The last column gets no width because it stretches over whatever space is left.
    deletedView->setColumnWidth(0, 220);
    deletedView->setColumnWidth(1, 160);
    deletedView->setColumnWidth(2, 160);
    stayedView = listView(stayedRows, this);
    stayedView->setObjectName(QStringLiteral("stayedFiles"));
    stayedView->setColumnWidth(0, 380);

    auto* split = new QSplitter(Qt::Vertical, this);
    // The empty index asks for the top-level rows, and QLocale groups the digits: 1234 reads
    // "1,234" in an English locale.
    QGroupBox* deletedBox =
        titled(tr("Deleted tracks (%1)").arg(QLocale().toString(deletedRows->rowCount({}))),
               deletedView, split);
    QGroupBox* stayedBox = titled(tr("Files that stayed on the player (%1)")
                                      .arg(QLocale().toString(stayedRows->rowCount({}))),
                                  stayedView, split);
    split->addWidget(deletedBox);
    split->addWidget(stayedBox);
    // An empty list is hidden together with its title, which leaves the whole splitter to the
    // other one.
    deletedBox->setVisible(!deleted.empty());
    stayedBox->setVisible(!stayed.empty());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A button with ActionRole triggers neither accepted nor rejected, so copying leaves the
    // window open, while Close emits rejected and ends the dialog. The copied text comes from the
    // details alone, without the headline or notes added to it.
    copy = buttons->addButton(tr("&Copy"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("btnCopyDetails"));
    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(QString::fromStdString(shown->text())); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headlineText);
    layout->addWidget(split, 1);
    layout->addWidget(buttons);

    // Wide enough for the columns, tall enough for some twenty rows, never past the screen.
    const QScreen* screen = parent ? parent->screen() : QApplication::primaryScreen();
    // Without a screen a size of 1024 by 768 is assumed; nine tenths of it are 921 by 691, so the
    // wanted 760 by 560 is kept.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(fittingSize(QSize(760, 560), available));
}

void DeletionDetailsWindow::addNote(const std::string& note)
{
    // Each note starts on a new line below the existing text, so several calls stack up in order.
    headlineText->setText(headlineText->text() + QStringLiteral("\n") +
                          QString::fromStdString(note));
}

// The limit is nine tenths of the area but at least 320 by 240, and the wanted size is only ever
// reduced. On 800 by 480 the limit is 720 by 432, so 760 by 560 becomes 720 by 432; on 1920 by
// 1080 it stays 760 by 560.
QSize DeletionDetailsWindow::fittingSize(const QSize& wanted, const QRect& available)
{
    // Room for the frame and the panels of the desktop around the window.
    const int width = std::max(320, available.width() * 9 / 10);
    const int height = std::max(240, available.height() * 9 / 10);
    return {std::min(wanted.width(), width), std::min(wanted.height(), height)};
}

} // namespace sorrel
