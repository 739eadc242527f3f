// Parsing of the companion's arguments and its help text.
#include "cli/CommandLine.h"

#include "util/Translate.h"

#include <QString>

#include <algorithm>
#include <utility>

namespace sorrel {

namespace {

// Turns the arguments after the program name into one CommandLine value and holds the usage texts.
// parse() first looks for a help or version request, then takes the first word as the command,
// then walks the rest, storing each flag and the folder; the first thing it cannot use ends the
// parse through invalid(). Criteria flags are kept as optionals, so criteria() can later tell a
// flag that was not given from one given as "no" and change just the stored settings the user
// named. synopsis() and help() are written by hand beside the parser, so a new flag has to be
// added in both places.
constexpr const char* fieldFlags = "[--artist|--no-artist] [--album|--no-album] [--ext|--no-ext]";
constexpr const char* comparisonFlags = "[--loose|--exact] [--length|--no-length]";
constexpr const char* keeperFlag = "[--keep plays|quality|rating]";
constexpr const char* soundFlags = "[--sound|--no-sound] [--sound-only]";

} // namespace

// Starts from a fresh object, whose command is Invalid by default, so setting the reason is
// enough. Flags and folder read before the mistake are dropped with the half-filled line in
// parse(), and the caller cannot act on them by accident.
CommandLine CommandLine::invalid(std::string why)
{
    CommandLine line;
    line.reason = std::move(why);
    return line;
}

// Makes two passes: one for help and version alone, one for everything else. On success the result
// has a known command and a folder that is not empty, except for Help and Version, which carry
// neither folder nor flags.
CommandLine CommandLine::parse(const std::vector<std::string>& arguments)
{
    // --help and --version win wherever they stand, as users expect of them.
    for (const std::string& argument : arguments) {
        // Words after "--" are plain arguments, so the search stops there: in "scan -- --help" the
        // folder is named "--help".
        if (argument == "--")
            break;
        // The first match decides between the two, so "--version --help" shows the version. This
        // pass knows nothing of flags that take a value: "scan DIR --keep --help" shows the help
        // and does not complain about the keeper rule.
        if (argument == "-h" || argument == "--help") {
            CommandLine line;
            line.chosen = Command::Help;
            return line;
        }
        if (argument == "-V" || argument == "--version") {
            CommandLine line;
            line.chosen = Command::Version;
            return line;
        }
    }
    // Must come before front() below, which is undefined on an empty vector.
    if (arguments.empty())
        return invalid(translate("CommandLine", "missing command"));

    CommandLine line;
    // The command has to be the very first word; "--json scan DIR" is refused as an unknown
    // option, not searched for a command further on. An empty first word falls to the last branch
    // and is reported as an unknown command.
    const std::string& command = arguments.front();
    if (command == "scan")
        line.chosen = Command::Scan;
    else if (command == "clean")
        line.chosen = Command::Clean;
    else if (command == "backups")
        line.chosen = Command::Backups;
    else if (command == "undo")
        line.chosen = Command::Undo;
    else if (command == "eject")
        line.chosen = Command::Eject;
    else if (!command.empty() && command.front() == '-')
        return invalid(fill(translate("CommandLine", "unknown option '%1'"), {command}));
    else
        return invalid(fill(translate("CommandLine", "unknown command '%1'"), {command}));

    bool optionsEnded = false;
    // Kept apart from path because an empty argument also counts as a folder given. That way "scan
    // ''" is told that FOLDER is empty, while "scan" alone is told that it is missing.
    bool haveFolder = false;
    // Runs by index, not by range, because --keep and --backup consume the word after them by
    // moving i on. Where a flag and its opposite are both given, the later one overwrites the
    // earlier: "--artist --no-artist" ends as false.
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is too short to be an option and is taken as the folder, as is an empty word.
        // Once "--" has been seen, everything is a plain argument, including a second "--".
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
        if (!isOption) {
            if (haveFolder)
                return invalid(
                    fill(translate("CommandLine", "unexpected argument '%1'"), {argument}));
            line.path = argument;
            haveFolder = true;
            continue;
        }
        // The criteria branches further down do not ask which command they serve, so the check
        // after "--" has to keep them from eject, backups and undo. For backups it still lets
        // --yes, --force and --backup through, but the branches for those ask for their own
        // command, and the words end at the final "unknown option".
        const bool searching = line.chosen == Command::Scan || line.chosen == Command::Clean;
        if (argument == "--")
            optionsEnded = true;
        else if (line.chosen == Command::Eject ||
                 (!searching && argument != "--yes" && argument != "--force" &&
                  argument.rfind("--backup", 0) != 0))
            return invalid(fill(translate("CommandLine", "unknown option '%1'"), {argument}));
        else if (argument == "--artist" || argument == "--no-artist")
            line.useArtist = argument == "--artist";
        else if (argument == "--album" || argument == "--no-album")
            line.useAlbum = argument == "--album";
        else if (argument == "--ext" || argument == "--no-ext")
            line.useExtension = argument == "--ext";
        else if (argument == "--loose" || argument == "--exact")
            line.looseMatch = argument == "--loose";
        else if (argument == "--length" || argument == "--no-length")
            line.useLength = argument == "--length";
        else if (argument == "--keep" || argument.rfind("--keep=", 0) == 0) {
            std::string word;
            // Two spellings are taken: "--keep rating" reads the next word, "--keep=rating" the
            // rest of the same one. The bounds test has to precede ++i, or a closing "--keep"
            // would read past the end of the arguments.
            if (argument == "--keep") {
                if (i + 1 == arguments.size())
                    return invalid(
                        translate("CommandLine", "--keep needs plays, quality or rating"));
                word = arguments[++i];
            } else {
                // 7 is the length of "--keep=", so "--keep=quality" gives "quality". The 9 used
                // for "--backup=" further down is found the same way.
                word = argument.substr(7);
            }
            // The lookup result goes straight into the optional, and an empty one means the word
            // named no rule. Refusing it here matters: criteria() would read an empty keepBy as
            // "flag not given" and silently use the stored rule.
            line.keepBy = keeperRuleNamed(word);
            if (!line.keepBy)
                return invalid(fill(
                    translate("CommandLine", "--keep takes plays, quality or rating, not '%1'"),
                    {word}));
        } else if (argument == "--sound" || argument == "--no-sound")
            line.useSound = argument == "--sound";
        else if (argument == "--sound-only")
            line.soundOnly = true;
        else if (argument == "--json")
            line.asJson = true;
        else if (argument == "--yes" &&
                 (line.chosen == Command::Clean || line.chosen == Command::Undo))
            line.confirmed = true;
        else if (argument == "--unlisted" && line.chosen == Command::Clean)
            line.unlistedFiles = true;
        else if (argument == "--no-keep-files" && line.chosen == Command::Clean)
            line.keepingFiles = false;
        else if (argument == "--force" && line.chosen == Command::Undo)
            line.forced = true;
        else if (argument.rfind("--backup=", 0) == 0 && line.chosen == Command::Undo)
            line.backup = argument.substr(9);
        else if (argument == "--backup" && line.chosen == Command::Undo) {
            // As with --keep, the test guards the step to the next word.
            if (i + 1 == arguments.size())
                return invalid(translate("CommandLine", "--backup needs an ID"));
            // Whatever follows is taken as the ID, even if it looks like a flag: "undo DIR
            // --backup --yes" looks for a backup called "--yes" and leaves the run unconfirmed, so
            // it does not put anything back.
            line.backup = arguments[++i];
        } else
            return invalid(fill(translate("CommandLine", "unknown option '%1'"), {argument}));
    }
    // Checks that need the whole line come after the loop, since flags and folder may stand in any
    // order.
    if (!haveFolder)
        return invalid(translate("CommandLine", "missing FOLDER"));
    if (line.path.empty())
        return invalid(translate("CommandLine", "FOLDER is empty"));
    if (line.chosen == Command::Undo && line.backup.empty() &&
        std::find(arguments.begin(), arguments.end(), "--backup") != arguments.end())
        return invalid(translate("CommandLine", "--backup needs an ID"));
    // Companion::run() does not hand the JSON choice to the unlisted branch, so the pair is
    // refused here; otherwise a script that asked for JSON would be given text.
    if (line.unlistedFiles && line.asJson)
        return invalid(
            translate("CommandLine", "--unlisted reports as text only; leave out --json"));
    return line;
}

// Works on its own copy of the stored criteria and returns it, so flags hold for this run and
// nothing is saved. A flag that was not given leaves its setting alone: with a stored useAlbum of
// true and just --no-artist on the line, the album still counts and the artist does not.
MatchCriteria CommandLine::criteria(MatchCriteria stored) const
{
    // There is no flag for the title, so it is switched on whatever the stored criteria say.
    stored.useTitle = true;
    if (useArtist)
        stored.useArtist = *useArtist;
    if (useAlbum)
        stored.useAlbum = *useAlbum;
    if (useExtension)
        stored.useExtension = *useExtension;
    if (looseMatch)
        stored.looseMatch = *looseMatch;
    if (useLength)
        stored.useLength = *useLength;
    if (keepBy)
        stored.keepBy = *keepBy;
    // --sound by itself does not touch a stored soundOnly: if that was true, tracks are still
    // grouped by audio alone.
    if (useSound) {
        stored.useSound = *useSound;
        // --no-sound leaves the names to decide, whatever was stored.
        if (!*useSound)
            stored.soundOnly = false;
    }
    // parse() only ever stores true here, so the flag can turn sound-only grouping on but not off;
    // --no-sound, handled just above, is what clears a stored one.
    if (soundOnly)
        stored.soundOnly = *soundOnly;
    return stored;
}

// The criteria flags come from the shared constants at the top, so the scan and clean entries
// cannot drift apart.
std::string CommandLine::synopsis()
{
    // The lines after the first stand under its commands, however long the word "Usage:" is.
    const std::string usage = translate("CommandLine", "Usage:");
    // Counted as a QString because a translated word may hold letters of several UTF-8 bytes; the
    // byte length would indent too far. For "Usage:" this gives 6 + 1 = 7 spaces, the column where
    // "sorrel-cli" starts on the first line.
    const std::string pad(static_cast<size_t>(QString::fromStdString(usage).size()) + 1, ' ');
    // 23 is the length of "sorrel-cli scan FOLDER " with its closing space (10 + 1 + 4 + 1 + 6 +
    // 1), which puts continued flags under the first one. "clean" is one letter longer, hence the
    // extra space below. Renaming the program or a command means counting again.
    const std::string scan = pad + std::string(23, ' ');
    const std::string clean = scan + " ";
    return usage + " sorrel-cli scan FOLDER " + fieldFlags + "\n" + scan + comparisonFlags + "\n" +
           scan + keeperFlag + " " + soundFlags + " [--json]\n" + pad + "sorrel-cli clean FOLDER " +
           fieldFlags + "\n" + clean + comparisonFlags + "\n" + clean + keeperFlag + " " +
           soundFlags + " [--no-keep-files] [--yes] [--json]\n" + pad +
           "sorrel-cli clean FOLDER --unlisted [--yes]\n" + pad + "sorrel-cli eject FOLDER\n" +
           pad + "sorrel-cli backups FOLDER\n" + pad +
           "sorrel-cli undo FOLDER [--backup ID] [--force] [--yes]\n" + pad +
           "sorrel-cli --help | --version\n";
}

// Each paragraph is a translation entry of its own, looked up by its full English text; changing a
// word here, even a line break, leaves existing translations of that paragraph unmatched. The
// limits and exit codes quoted are plain text, not taken from the code that applies them, so they
// have to be updated by hand.
std::string CommandLine::help()
{
    // Paragraph by paragraph, each laid out for a terminal of 80 columns by its translator.
    return synopsis() + "\n" +
           translate("CommandLine",
                     "Finds duplicate tracks on a player mounted in disk mode, or in a folder that "
                     "holds\n"
                     "a copy of its files, and removes all copies but one of each.") +
           "\n\n" +
           translate(
               "CommandLine",
               "Commands:\n"
               "  scan    list every group of duplicates, each copy marked keep or delete,\n"
               "          the lost tracks (whose files are gone) and the unlisted files (which\n"
               "          no track names); reads the player and never writes to it\n"
               "  clean   list the copies marked delete and the space their files take on the\n"
               "          player; with --yes, delete them from the player's library in one\n"
               "          transaction, then remove their audio files, and report what happened;\n"
               "          first a backup of the databases and the files is kept on this computer\n"
               "  backups list the backups of the player's deletions, newest first\n"
               "  undo    show what undoing the last deletion (or the backup ID) would put\n"
               "          back; with --yes, put the databases and the removed files back\n"
               "  eject   write out what is cached for the player, unmount it and power it off,\n"
               "          so that it can be unplugged") +
           "\n\n" +
           translate(
               "CommandLine",
               "Two tracks are duplicates when their titles are equal and, as chosen, their\n"
               "artists, albums and file extensions too; with --length, their lengths must\n"
               "also be close; with --sound, their audio must also sound the same; with\n"
               "--sound-only, tracks are grouped by their audio alone, whatever their names.\n"
               "The copy kept is the one played most, among equals the one added first;\n"
               "--keep chooses another rule, with those two as its tie-breakers.") +
           "\n\n" +
           translate(
               "CommandLine",
               "Options:\n"
               "  --artist, --no-artist   match on the artist, or not\n"
               "  --album, --no-album     match on the album, or not\n"
               "  --ext, --no-ext         match on the file extension, or not\n"
               "  --loose, --exact        ignore case, accents, spacing, punctuation and\n"
               "                          version labels such as \"(Remastered)\" or\n"
               "                          \"(feat. ...)\" in the names, or compare them exactly\n"
               "  --length, --no-length   copies must be within 2 seconds of each other's\n"
               "                          length, or the length does not count\n"
               "  --keep plays|quality|rating\n"
               "                          the copy to keep: the most played, the best\n"
               "                          sounding (lossless, then bit rate, then sample\n"
               "                          rate) or the highest rated\n"
               "  --sound, --no-sound     compare the copies' audio and split those that\n"
               "                          differ, or do not\n"
               "  --sound-only            group tracks by their audio alone, whatever their\n"
               "                          names (copies of about the same length only)\n"
               "                          (these apply to this run only; without them the\n"
               "                          criteria last chosen in Sorrel are used)\n"
               "  --json                  print one JSON document instead of the text report\n"
               "  --unlisted              clean: the unlisted files instead of the tracks\n"
               "  --yes                   clean: really delete; undo: really put back\n"
               "  --no-keep-files         clean: back up only the databases, not the files\n"
               "  --backup ID             undo: the backup to use, as backups lists it\n"
               "  --force                 undo: go ahead although the player's library has\n"
               "                          changed since the deletion (those changes are lost)\n"
               "  -h, --help              show this help and exit\n"
               "  -V, --version           show the version and exit") +
           "\n\n" +
           translate(
               "CommandLine",
               "Only regular files inside iPod_Control/Music are ever removed. Ctrl-C, SIGTERM\n"
               "and SIGHUP before the commit undo the deletion; after it the files are removed.") +
           "\n\n" +
           translate(
               "CommandLine",
               "Exit status: 0 done (eject: the player can be unplugged), 1 error (nothing was\n"
               "written: no player, a damaged library, or one that another program kept\n"
               "locked for 10 s; eject: the player is still mounted; undo: refused), 2 bad\n"
               "command line, 3 deletion done but not verified, or tracks left on the player,\n"
               "or undo incomplete, 130 cancelled (nothing was written).") +
           "\n";
}

} // namespace sorrel
