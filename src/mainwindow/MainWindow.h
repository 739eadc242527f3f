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

class TrackTableView;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QComboBox* cmbDevices() const;
    TrackTableView* tbTracks() const;
    QLabel* txtStatus() const;
    QPushButton* btnReload() const;
    QPushButton* btnDelete() const;
    QAction* actionReload() const;
    QAction* actionDelete() const;
    QAction* actionOpenDeviceFolder() const;
    QAction* actionQuit() const;
    // Player > Eject Player (Ctrl+E); other places that offer Eject trigger this action.
    QAction* actionEject() const { return ejectAction; }

    // The application icon, from the bundled resources.
    static QIcon applicationIcon();

Q_SIGNALS:
    void windowWillClose();
    void windowDidShowFirstTime();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Puts Eject Player into the Player menu, which it makes when the layout has none.
    void addEjectAction();

    std::unique_ptr<Ui::MainWindow> ui;
    QAction* ejectAction = nullptr;
    bool shownOnce = false;
};

} // namespace sorrel
