// The settings store over QSettings: nothing is cached, so every read sees the stored value.
#include "settings/Settings.h"

#include <QSettings>
#include <QString>
#include <QVariant>

namespace sorrel {

namespace {

// A QSettings object per access: separate objects may be used from any thread at once, and
// they all share the one in-process copy of the store.
QSettings store()
{
    // Both names are given here, so the store does not depend on the application object having
    // been set up with them. The object is returned straight from the expression, as a QSettings
    // cannot be copied.
    return QSettings(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("Sorrel"),
                     QStringLiteral("Sorrel"));
}

bool read(const QString& key, bool whenAbsent)
{
    // An absent key gives an invalid QVariant, whose toBool() would be false; the validity test
    // lets a default of true apply while a stored false is still respected.
    const QVariant value = store().value(key);
    return value.isValid() ? value.toBool() : whenAbsent;
}

void write(const QString& key, bool value)
{
    // One named object serves both calls, so that sync() writes out the change just made instead
    // of leaving it for later.
    QSettings settings = store();
    settings.setValue(key, value);
    settings.sync();
}

} // namespace

Settings& Settings::settings()
{
    // The language makes this initialisation happen once even when several threads arrive
    // together.
    static Settings shared;
    return shared;
}

bool Settings::useArtist() const
{
    return read(QStringLiteral("useArtist"), true);
}

void Settings::setUseArtist(bool use)
{
    write(QStringLiteral("useArtist"), use);
}

bool Settings::useAlbum() const
{
    return read(QStringLiteral("useAlbum"), true);
}

void Settings::setUseAlbum(bool use)
{
    write(QStringLiteral("useAlbum"), use);
}

bool Settings::useExtension() const
{
    return read(QStringLiteral("useExtension"), false);
}

void Settings::setUseExtension(bool use)
{
    write(QStringLiteral("useExtension"), use);
}

bool Settings::looseMatch() const
{
    return read(QStringLiteral("looseMatch"), false);
}

void Settings::setLooseMatch(bool loose)
{
    write(QStringLiteral("looseMatch"), loose);
}

bool Settings::useLength() const
{
    return read(QStringLiteral("useLength"), false);
}

void Settings::setUseLength(bool use)
{
    write(QStringLiteral("useLength"), use);
}

std::string Settings::keepBy() const
{
    // Only an absent key gives "plays"; a stored word is returned as it is, even an unknown one,
    // and storedCriteria() settles that case.
    const QVariant value = store().value(QStringLiteral("keepBy"));
    return value.isValid() ? value.toString().toStdString() : std::string("plays");
}

void Settings::setKeepBy(const std::string& rule)
{
    QSettings settings = store();
    // The word is stored unchecked, so a caller should pass one that keeperRuleNamed() knows.
    settings.setValue(QStringLiteral("keepBy"), QString::fromStdString(rule));
    settings.sync();
}

bool Settings::useSound() const
{
    return read(QStringLiteral("useSound"), false);
}

void Settings::setUseSound(bool use)
{
    write(QStringLiteral("useSound"), use);
}

bool Settings::soundOnly() const
{
    // This key is independent of "useSound": setting either leaves the other as it was.
    return read(QStringLiteral("soundOnly"), false);
}

void Settings::setSoundOnly(bool only)
{
    write(QStringLiteral("soundOnly"), only);
}

bool Settings::showWelcome() const
{
    return read(QStringLiteral("showWelcome"), true);
}

void Settings::setShowWelcome(bool show)
{
    write(QStringLiteral("showWelcome"), show);
}

bool Settings::autoupdate() const
{
    // The key differs from the method's name; reader and writer must use the same spelling, or a
    // stored choice would be ignored.
    return read(QStringLiteral("AutoCheckForUpdates"), true);
}

void Settings::setAutoupdate(bool check)
{
    write(QStringLiteral("AutoCheckForUpdates"), check);
}

bool Settings::keepRemovedFiles() const
{
    // With nothing stored the answer is true, so keeping the files has to be switched off
    // explicitly.
    return read(QStringLiteral("keepRemovedFiles"), true);
}

void Settings::setKeepRemovedFiles(bool keep)
{
    write(QStringLiteral("keepRemovedFiles"), keep);
}

} // namespace sorrel
