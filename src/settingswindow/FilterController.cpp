// The match criteria dialog: loads "FilterWindow", shows the stored criteria and stores every
// change at once.
#include "settingswindow/FilterController.h"

#include "progresssheet/ActivityController.h"
#include "settings/Settings.h"
#include "ui_FilterWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

#include <iterator>
#include <string>

namespace sorrel {

namespace {

// The store's words for the keeper rules, in the order of the dialog's choices.
constexpr const char* keepByWords[] = {"plays", "quality", "rating"};

int keepByIndex(const std::string& word)
{
    for (int i = 0; i < static_cast<int>(std::size(keepByWords)); ++i) {
        if (word == keepByWords[i])
            return i;
    }
    return 0;
}

} // namespace

void FilterController::Show()
{
    FilterController controller;
    controller.show();
}

FilterController::FilterController()
    : dialog(std::make_unique<QDialog>())
    , ui(std::make_unique<Ui::FilterWindow>())
{
    ui->setupUi(dialog.get());
    // A title and nothing else: OK is the only way out, so a close button that did nothing
    // would look broken, and a dialog this small has nothing to gain from being minimised or
    // maximised.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Its size is its contents' size. A window manager that ignores the hints above (openbox
    // keeps every button the hints take away) still offers no maximise for a window that
    // cannot be resized.
    dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
    dialog->installEventFilter(this);
    // Some platform themes (GTK's) press a focused button on Enter as on Space: a check box
    // would turn over instead of the dialog taking its OK.
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
        box->installEventFilter(this);
    awakeFromNib();

    // Connected after the boxes have been set, so that opening the dialog writes nothing.
    Settings& settings = Settings::settings();
    connect(ui->chkArtist, &QCheckBox::toggled, this,
            [&settings](bool on) { settings.setUseArtist(on); });
    connect(ui->chkAlbum, &QCheckBox::toggled, this,
            [&settings](bool on) { settings.setUseAlbum(on); });
    connect(ui->chkExt, &QCheckBox::toggled, this,
            [&settings](bool on) { settings.setUseExtension(on); });
    connect(ui->chkLoose, &QCheckBox::toggled, this,
            [&settings](bool on) { settings.setLooseMatch(on); });
    connect(ui->chkLength, &QCheckBox::toggled, this,
            [&settings](bool on) { settings.setUseLength(on); });
    connect(ui->cmbKeepBy, &QComboBox::currentIndexChanged, this, [&settings](int index) {
        if (index >= 0 && index < static_cast<int>(std::size(keepByWords)))
            settings.setKeepBy(keepByWords[index]);
    });
    connect(ui->chkSound, &QCheckBox::toggled, this,
            [&settings](bool on) { settings.setUseSound(on); });
    connect(ui->chkSoundOnly, &QCheckBox::toggled, this,
            [&settings](bool on) { settings.setSoundOnly(on); });
    QPushButton* okay = ui->btnOkay;
    connect(okay, &QPushButton::clicked, this, [this, okay] { OnOkay(okay); });
}

FilterController::~FilterController() = default;

void FilterController::awakeFromNib()
{
    const Settings& settings = Settings::settings();
    ui->chkArtist->setChecked(settings.useArtist());
    ui->chkAlbum->setChecked(settings.useAlbum());
    ui->chkExt->setChecked(settings.useExtension());
    ui->chkLoose->setChecked(settings.looseMatch());
    ui->chkLength->setChecked(settings.useLength());
    ui->cmbKeepBy->setCurrentIndex(keepByIndex(settings.keepBy()));
    ui->chkSound->setChecked(settings.useSound());
    ui->chkSoundOnly->setChecked(settings.soundOnly());
}

void FilterController::show()
{
    ActivityController::attachOverMainWindow(dialog.get());
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->exec();
}

void FilterController::OnOkay(QObject*)
{
    closeWindow();
}

void FilterController::closeWindow()
{
    ActivityController::detachFromMainWindow(dialog.get());
    dialog->accept();
    ActivityController::returnKeyboardToMainWindow();
}

bool FilterController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QCheckBox*>(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui->btnOkay->click();
            return true;
        }
    }
    if (watched == dialog.get()) {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QCheckBox* FilterController::chkTitle() const
{
    return ui->chkTitle;
}

QCheckBox* FilterController::chkArtist() const
{
    return ui->chkArtist;
}

QCheckBox* FilterController::chkAlbum() const
{
    return ui->chkAlbum;
}

QCheckBox* FilterController::chkExt() const
{
    return ui->chkExt;
}

QCheckBox* FilterController::chkLoose() const
{
    return ui->chkLoose;
}

QCheckBox* FilterController::chkLength() const
{
    return ui->chkLength;
}

QComboBox* FilterController::cmbKeepBy() const
{
    return ui->cmbKeepBy;
}

QCheckBox* FilterController::chkSound() const
{
    return ui->chkSound;
}

QCheckBox* FilterController::chkSoundOnly() const
{
    return ui->chkSoundOnly;
}

QPushButton* FilterController::btnOkay() const
{
    return ui->btnOkay;
}

} // namespace sorrel
