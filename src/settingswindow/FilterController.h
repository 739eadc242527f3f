// The match criteria dialog: which fields besides the title make two tracks the same.
#pragma once

#include <QObject>

#include <memory>

class QCheckBox;
class QComboBox;
class QDialog;
class QPushButton;

namespace Ui {
class FilterWindow;
}

namespace sorrel {

class FilterController : public QObject {
    Q_OBJECT
public:
    // Main thread: shows a new dialog over the main window and returns when OK was pressed;
    // the settings store then holds the user's choice.
    static void Show();

    FilterController();
    ~FilterController() override;

    // Places the dialog, runs its modal loop and returns when it has been closed.
    void show();
    // Sets the check boxes from the settings store; runs once, when the window is loaded.
    void awakeFromNib();
    // The OK button's action.
    void OnOkay(QObject* sender);
    // Ends the modal loop and takes the dialog away.
    void closeWindow();

    QDialog* window() const { return dialog.get(); }
    QCheckBox* chkTitle() const;
    QCheckBox* chkArtist() const;
    QCheckBox* chkAlbum() const;
    QCheckBox* chkExt() const;
    QCheckBox* chkLoose() const;
    QCheckBox* chkLength() const;
    // Which copy of each group stays: Most played, Best quality, Highest rated.
    QComboBox* cmbKeepBy() const;
    QCheckBox* chkSound() const;
    QCheckBox* chkSoundOnly() const;
    QPushButton* btnOkay() const;

protected:
    // Refuses Escape and close requests: OK is the only way out.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<QDialog> dialog;
    std::unique_ptr<Ui::FilterWindow> ui;
};

} // namespace sorrel
