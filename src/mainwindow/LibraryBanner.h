// The banner over the track table about the library shown: damage found by SQLite's check,
// which runs on a worker once the table is shown, and a write that was cut off. It stays until
// another library is shown. It also says what an empty table means.
#pragma once

#include "library/LibraryCheck.h"

#include <QFrame>

#include <cstdint>
#include <memory>
#include <string>

class QLabel;
class QPushButton;

namespace sorrel {

class iPodLoader;
struct LoadReport;

class LibraryBanner : public QFrame {
    Q_OBJECT
public:
    explicit LibraryBanner(QWidget* parent = nullptr);

    static constexpr const char* damagedText =
        QT_TRANSLATE_NOOP("sorrel::LibraryBanner",
                          "The player's library is damaged, so Sorrel will not delete from it.");

    // The library of the loader is shown, and its search ended with nothing found or not:
    // says what the load found, then checks the library on a worker. A check still running for
    // an earlier library is forgotten.
    void libraryShown(const std::shared_ptr<iPodLoader>& loader, bool nothingFound);
    // No library is shown any more; what a check still running finds goes nowhere.
    void forget();

    // Why Delete is refused, "" while it is not.
    std::string deleteRefusal() const;
    // What the empty table says: "No duplicates among 1,234 tracks." after a search found none.
    QString emptyTableText() const { return emptyText; }
    // The check's result as SQLite gave it, once it has come.
    const LibraryCheck& check() const { return checked; }
    bool isChecking() const { return checking; }

    QLabel* message() const { return text; }
    QPushButton* detailsButton() const { return details; }

    // Which library shown the banner speaks of: one more with each library shown or forgotten.
    uint64_t shownGeneration() const { return generation; }
    // Takes a check's result; dropped unless it is for the library shown now.
    void checkFinished(uint64_t generation, const LibraryCheck& result);

Q_SIGNALS:
    // The refusal of Delete changed.
    void deleteRefusalChanged();

private:
    void showSentences();
    void showDetails();

    QLabel* text;
    QPushButton* details;
    uint64_t generation = 0;
    bool checking = false;
    bool interruptedWrite = false;
    LibraryCheck checked;
    QString emptyText;
    // Lets results handed over from the worker find out whether the banner is still there.
    std::shared_ptr<LibraryBanner*> alive;
};

} // namespace sorrel
