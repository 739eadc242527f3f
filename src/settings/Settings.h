// The user's persistent choices, read from and written straight through to the preferences store.
#pragma once

#include <string>

namespace sorrel {

class Settings {
public:
    // The shared store; created on first use, never destroyed.
    static Settings& settings();

    bool useTitle() const { return true; } // the title always takes part in the match key
    void setUseTitle(bool) {}
    bool useArtist() const;
    void setUseArtist(bool use);
    bool useAlbum() const;
    void setUseAlbum(bool use);
    bool useExtension() const;
    void setUseExtension(bool use);
    // Compare the names ignoring case, spacing, punctuation and version labels.
    bool looseMatch() const;
    void setLooseMatch(bool loose);
    // Copies must also have about the same length.
    bool useLength() const;
    void setUseLength(bool use);
    // Which copy of a group stays: "plays", "quality" or "rating" ("plays" when absent; a
    // word the reader does not know counts as absent).
    std::string keepBy() const;
    void setKeepBy(const std::string& rule);
    // Copies must also sound the same.
    bool useSound() const;
    void setUseSound(bool use);
    // Tracks are grouped by their sound alone.
    bool soundOnly() const;
    void setSoundOnly(bool only);
    bool showWelcome() const;
    void setShowWelcome(bool show);
    bool autoupdate() const;
    void setAutoupdate(bool check);
    // Whether a deletion keeps a copy of the files it removes in its backup on this computer.
    bool keepRemovedFiles() const;
    void setKeepRemovedFiles(bool keep);

    // What an alert says: its kind sets the icon; the message is one plain sentence, the
    // details hold the system's own words, the command one to run, on a line of its own.
    struct Alert {
        enum class Kind { Information, Warning, Error };
        Kind kind = Kind::Information;
        std::string message;
        std::string details;
        std::string command;
    };

    // An application-modal alert with the message and one "OK" button (in the GUI library).
    static void MsgBox(const std::string& message);
    static void MsgBox(const Alert& alert);
    static void MsgBox(Alert::Kind kind, const std::string& message,
                       const std::string& details = {});
};

} // namespace sorrel
