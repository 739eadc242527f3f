// The main window, built from MainWindow.ui: device chooser, track table, status line, commands.
#pragma once

#include <QMainWindow>

#include <memory>

class QAction;
class QCloseEvent;
class QComboBox;
class QLabel;
class QPushButton;
class QShowEvent;

namespace Ui {
class MainWindow;
}

namespace sorrel {

class DeletionBar;
class LibraryBanner;
class TrackTableView;
class UnlistedFilesBar;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QComboBox* cmbDevices() const;
    TrackTableView* tbTracks() const;
    // The row under the table about files that no track names.
    UnlistedFilesBar* unlistedFilesBar() const { return unlistedBar; }
    QLabel* txtStatus() const;
    // The counts of the checks, beside the status text.
    QLabel* txtSummary() const;
    DeletionBar* deletionBar() const { return bar; }
    // The banner about the library shown: damage, an interrupted write.
    LibraryBanner* libraryBanner() const { return banner; }
    QPushButton* btnReload() const;
    QPushButton* btnDelete() const;
    QAction* actionReload() const;
    QAction* actionDelete() const;
    QAction* actionOpenDeviceFolder() const;
    QAction* actionQuit() const;
    QAction* actionExportList() const;
    QAction* actionMatchCriteria() const;
    QAction* actionMarkAutomatically() const;
    QAction* actionUnmarkAll() const;
    QAction* actionInvertMarks() const;
    QAction* actionKeepThisCopy() const;
    QAction* actionPlay() const;
    QAction* actionShowInFolder() const;
    QAction* actionCopyLocation() const;
    QAction* undoLastDeletion() const;
    QAction* actionAbout() const;
    // Player > Eject Player (Ctrl+E); other places that offer Eject trigger this action.
    QAction* actionEject() const { return ejectAction; }

    // The application icon, from the bundled resources.
    static QIcon applicationIcon();
    // "Sorrel — Alice's nano", or "Sorrel" with no player.
    static QString titleFor(const QString& playerName);

    // The frame moved and shrunk as little as it takes to lie within the available area.
    static QRect fitWithin(const QRect& frame, const QRect& available);
    // Brings the window onto the screen it is on (or the primary one) if it sticks out.
    void fitIntoScreen();
    // The About box's text: the name, the version and the licence.
    static QString aboutText();

Q_SIGNALS:
    void windowWillClose();
    void windowDidShowFirstTime();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnAbout(QObject* sender);
    void restoreWindowGeometry();
    void saveWindowGeometry() const;

    // Puts Eject Player into the Player menu, which it makes when the layout has none.
    void addEjectAction();

    std::unique_ptr<Ui::MainWindow> ui;
    DeletionBar* bar;
    LibraryBanner* banner;
    QAction* ejectAction = nullptr;
    UnlistedFilesBar* unlistedBar;
    bool shownOnce = false;
};

} // namespace sorrel
