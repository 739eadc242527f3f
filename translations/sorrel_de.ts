<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ActivityWindow</name>
    <message>
        <source>Sorrel</source>
        <translation>Sorrel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>BackupCommands</name>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln Datei</numerusform>
            <numerusform>%Ln Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>undone</source>
        <translation>rückgängig gemacht</translation>
    </message>
    <message>
        <source>can be undone</source>
        <translation>rückgängig zu machen</translation>
    </message>
    <message>
        <source>nothing to undo</source>
        <translation>nichts rückgängig zu machen</translation>
    </message>
    <message>
        <source>deletion did not finish</source>
        <translation>Löschen nicht abgeschlossen</translation>
    </message>
    <message>
        <source>library changed since</source>
        <translation>Mediathek seitdem geändert</translation>
    </message>
    <message>
        <source>cannot be undone</source>
        <translation>nicht rückgängig zu machen</translation>
    </message>
    <message>
        <source>databases only</source>
        <translation>nur Datenbanken</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>files and their size</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>Player: %1 at %2</source>
        <translation>Player: %1 in %2</translation>
    </message>
    <message>
        <source>Backups in %1</source>
        <translation>Sicherungen in %1</translation>
    </message>
    <message>
        <source>No backups: no deletion from this player has been backed up.</source>
        <translation>Keine Sicherungen: von diesem Player wurde noch kein Löschen gesichert.</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>ZEIT</translation>
    </message>
    <message>
        <source>KEPT</source>
        <translation>BEHALTEN</translation>
    </message>
    <message>
        <source>STATE</source>
        <translation>STATUS</translation>
    </message>
    <message>
        <source>no backup %1 of this player; &apos;sorrel-cli backups %2&apos; lists them</source>
        <translation>keine Sicherung %1 dieses Players; „sorrel-cli backups %2“ listet sie auf</translation>
    </message>
    <message>
        <source>no deletion to undo: there is no backup of this player in %1</source>
        <translation>kein Löschen rückgängig zu machen: in %1 liegt keine Sicherung dieses Players</translation>
    </message>
    <message>
        <source>%1 (--force undoes it all the same)</source>
        <translation>%1 (--force macht es trotzdem rückgängig)</translation>
    </message>
    <message>
        <source>Nothing to undo: %1.</source>
        <translation>Nichts rückgängig zu machen: %1.</translation>
    </message>
    <message numerus="yes">
        <source>this backup holds no audio files: only the databases are put back, and %n tracks come back without a file</source>
        <translation>
            <numerusform>diese Sicherung enthält keine Audiodateien: nur die Datenbanken werden zurückgelegt, und %n Titel kommt ohne Datei zurück</numerusform>
            <numerusform>diese Sicherung enthält keine Audiodateien: nur die Datenbanken werden zurückgelegt, und %n Titel kommen ohne Datei zurück</numerusform>
        </translation>
    </message>
    <message>
        <source>TITLE</source>
        <translation>TITEL</translation>
    </message>
    <message>
        <source>ARTIST</source>
        <translation>INTERPRET</translation>
    </message>
    <message>
        <source>ALBUM</source>
        <translation>ALBUM</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>GRÖSSE</translation>
    </message>
    <message>
        <source>LOCATION</source>
        <translation>ORT</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>two databases</comment>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>files and their size</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1, and %2</source>
        <comment>the databases, and the files</comment>
        <translation>%1 sowie %2</translation>
    </message>
    <message numerus="yes">
        <source>Would put back %n tracks:</source>
        <translation>
            <numerusform>Würde %n Titel zurücklegen:</numerusform>
            <numerusform>Würde %n Titel zurücklegen:</numerusform>
        </translation>
    </message>
    <message>
        <source>Would restore %1.</source>
        <translation>Würde %1 wiederherstellen.</translation>
    </message>
    <message>
        <source>Nothing was changed; run again with --yes to undo the deletion.</source>
        <translation>Nichts wurde geändert; mit --yes erneut ausführen, um das Löschen rückgängig zu machen.</translation>
    </message>
    <message>
        <source>the undo stopped part-way: run it again to finish it</source>
        <translation>das Rückgängigmachen brach mittendrin ab: erneut ausführen, um es abzuschließen</translation>
    </message>
    <message>
        <source>Nothing to undo: the player is as it was before this deletion.</source>
        <translation>Nichts rückgängig zu machen: der Player ist wie vor diesem Löschen.</translation>
    </message>
    <message numerus="yes">
        <source>Put back %n tracks:</source>
        <translation>
            <numerusform>%n Titel zurückgelegt:</numerusform>
            <numerusform>%n Titel zurückgelegt:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored %n of the player&apos;s databases and %1.</source>
        <translation>
            <numerusform>%n Datenbank des Players und %1 wiederhergestellt.</numerusform>
            <numerusform>%n Datenbanken des Players und %1 wiederhergestellt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln tracks</source>
        <translation>
            <numerusform>%Ln Titel</numerusform>
            <numerusform>%Ln Titel</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>tracks and files</comment>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>undo stopped part-way</source>
        <translation>Rückgängigmachen abgebrochen</translation>
    </message>
    <message>
        <source>REMOVED</source>
        <translation>ENTFERNT</translation>
    </message>
    <message numerus="yes">
        <source>Backup: %1, made %2 when %3 were removed</source>
        <translation>
            <numerusform>Sicherung: %1, angelegt %2, als %3 entfernt wurde</numerusform>
            <numerusform>Sicherung: %1, angelegt %2, als %3 entfernt wurden</numerusform>
        </translation>
    </message>
    <message>
        <source>Finished the undo that had stopped: the player is as it was before this deletion.</source>
        <translation>Das abgebrochene Rückgängigmachen ist abgeschlossen: der Player ist wie vor diesem Löschen.</translation>
    </message>
</context>
<context>
    <name>CellText</name>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation>%1 TB</translation>
    </message>
    <message numerus="yes">
        <source>%Ln bytes</source>
        <translation>
            <numerusform>%Ln Byte</numerusform>
            <numerusform>%Ln Byte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>missing command</source>
        <translation>Befehl fehlt</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <source>--backup needs an ID</source>
        <translation>--backup braucht eine ID</translation>
    </message>
    <message>
        <source>missing FOLDER</source>
        <translation>ORDNER fehlt</translation>
    </message>
    <message>
        <source>FOLDER is empty</source>
        <translation>ORDNER ist leer</translation>
    </message>
    <message>
        <source>--unlisted reports as text only; leave out --json</source>
        <translation>--unlisted berichtet nur als Text; lassen Sie --json weg</translation>
    </message>
    <message>
        <source>--keep needs plays, quality or rating</source>
        <translation>--keep braucht plays, quality oder rating</translation>
    </message>
    <message>
        <source>--keep takes plays, quality or rating, not &apos;%1&apos;</source>
        <translation>--keep nimmt plays, quality oder rating, nicht „%1“</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>Aufruf:</translation>
    </message>
    <message>
        <source>Finds duplicate tracks on a player mounted in disk mode, or in a folder that holds
a copy of its files, and removes all copies but one of each.</source>
        <translation>Findet doppelte Titel auf einem im Festplattenmodus eingebundenen Player oder in
einem Ordner mit einer Kopie seiner Dateien und entfernt alle Kopien bis auf eine.</translation>
    </message>
    <message>
        <source>Commands:
  scan    list every group of duplicates, each copy marked keep or delete,
          the lost tracks (whose files are gone) and the unlisted files (which
          no track names); reads the player and never writes to it
  clean   list the copies marked delete and the space their files take on the
          player; with --yes, delete them from the player&apos;s library in one
          transaction, then remove their audio files, and report what happened;
          first a backup of the databases and the files is kept on this computer
  backups list the backups of the player&apos;s deletions, newest first
  undo    show what undoing the last deletion (or the backup ID) would put
          back; with --yes, put the databases and the removed files back
  eject   write out what is cached for the player, unmount it and power it off,
          so that it can be unplugged</source>
        <translation>Befehle:
  scan    jede Gruppe von Duplikaten auflisten, jede Kopie als behalten oder
          löschen markiert, die verlorenen Titel (deren Dateien fehlen) und die
          nicht verzeichneten Dateien (die kein Titel nennt); liest den Player
          und schreibt nie auf ihn
  clean   die zum Löschen markierten Kopien auflisten und den Platz, den ihre
          Dateien auf dem Player belegen; mit --yes sie in einer Transaktion aus
          der Mediathek des Players löschen, dann ihre Audiodateien entfernen und
          berichten, was geschah; zuvor wird auf diesem Computer eine Sicherung
          der Datenbanken und der Dateien angelegt
  backups die Sicherungen der Löschvorgänge des Players auflisten, neueste zuerst
  undo    zeigen, was das Rückgängigmachen des letzten Löschens (oder der
          Sicherung ID) zurücklegen würde; mit --yes die Datenbanken und die
          entfernten Dateien zurücklegen
  eject   Zwischengespeichertes auf den Player schreiben, ihn aushängen und
          ausschalten, damit er abgesteckt werden kann</translation>
    </message>
    <message>
        <source>Two tracks are duplicates when their titles are equal and, as chosen, their
artists, albums and file extensions too; with --length, their lengths must
also be close; with --sound, their audio must also sound the same; with
--sound-only, tracks are grouped by their audio alone, whatever their names.
The copy kept is the one played most, among equals the one added first;
--keep chooses another rule, with those two as its tie-breakers.</source>
        <translation>Zwei Titel sind Duplikate, wenn ihre Namen gleich sind und, je nach Wahl, auch
ihre Interpreten, Alben und Dateiendungen; mit --length müssen auch ihre Längen
nah beieinander liegen; mit --sound muss auch ihr Klang gleich sein; mit
--sound-only werden Titel allein nach ihrem Klang gruppiert, gleich wie sie
heißen. Behalten wird die am häufigsten gespielte Kopie, unter gleichen die
zuerst hinzugefügte; --keep wählt eine andere Regel, mit diesen beiden als
Entscheidung bei Gleichstand.</translation>
    </message>
    <message>
        <source>Options:
  --artist, --no-artist   match on the artist, or not
  --album, --no-album     match on the album, or not
  --ext, --no-ext         match on the file extension, or not
  --loose, --exact        ignore case, accents, spacing, punctuation and
                          version labels such as &quot;(Remastered)&quot; or
                          &quot;(feat. ...)&quot; in the names, or compare them exactly
  --length, --no-length   copies must be within 2 seconds of each other&apos;s
                          length, or the length does not count
  --keep plays|quality|rating
                          the copy to keep: the most played, the best
                          sounding (lossless, then bit rate, then sample
                          rate) or the highest rated
  --sound, --no-sound     compare the copies&apos; audio and split those that
                          differ, or do not
  --sound-only            group tracks by their audio alone, whatever their
                          names (copies of about the same length only)
                          (these apply to this run only; without them the
                          criteria last chosen in Sorrel are used)
  --json                  print one JSON document instead of the text report
  --unlisted              clean: the unlisted files instead of the tracks
  --yes                   clean: really delete; undo: really put back
  --no-keep-files         clean: back up only the databases, not the files
  --backup ID             undo: the backup to use, as backups lists it
  --force                 undo: go ahead although the player&apos;s library has
                          changed since the deletion (those changes are lost)
  -h, --help              show this help and exit
  -V, --version           show the version and exit</source>
        <translation>Optionen:
  --artist, --no-artist   nach dem Interpreten abgleichen oder nicht
  --album, --no-album     nach dem Album abgleichen oder nicht
  --ext, --no-ext         nach der Dateiendung abgleichen oder nicht
  --loose, --exact        Groß- und Kleinschreibung, Akzente, Leerraum,
                          Satzzeichen und Versionsangaben wie &quot;(Remastered)&quot;
                          oder &quot;(feat. ...)&quot; in den Namen übergehen, oder
                          sie genau vergleichen
  --length, --no-length   Kopien müssen in der Länge höchstens 2 Sekunden
                          auseinander liegen, oder die Länge zählt nicht
  --keep plays|quality|rating
                          die zu behaltende Kopie: die meistgespielte, die
                          am besten klingende (verlustfrei, dann Bitrate,
                          dann Abtastrate) oder die am besten bewertete
  --sound, --no-sound     den Klang der Kopien vergleichen und die
                          abweichenden trennen, oder nicht
  --sound-only            Titel allein nach ihrem Klang gruppieren, gleich
                          wie sie heißen (nur Kopien etwa gleicher Länge)
                          (diese gelten nur für diesen Aufruf; ohne sie
                          gelten die zuletzt in Sorrel gewählten Kriterien)
  --json                  ein JSON-Dokument statt des Textberichts ausgeben
  --unlisted              clean: die nicht verzeichneten Dateien statt der Titel
  --yes                   clean: wirklich löschen; undo: wirklich zurücklegen
  --no-keep-files         clean: nur die Datenbanken sichern, nicht die Dateien
  --backup ID             undo: die zu verwendende Sicherung, wie backups sie
                          auflistet
  --force                 undo: fortfahren, obwohl sich die Mediathek des
                          Players seit dem Löschen geändert hat (diese
                          Änderungen gehen verloren)
  -h, --help              diese Hilfe zeigen und beenden
  -V, --version           die Version zeigen und beenden</translation>
    </message>
    <message>
        <source>Only regular files inside iPod_Control/Music are ever removed. Ctrl-C, SIGTERM
and SIGHUP before the commit undo the deletion; after it the files are removed.</source>
        <translation>Entfernt werden nur reguläre Dateien in iPod_Control/Music. Strg-C, SIGTERM und
SIGHUP vor dem Commit machen das Löschen rückgängig; danach werden die Dateien
entfernt.</translation>
    </message>
    <message>
        <source>Exit status: 0 done (eject: the player can be unplugged), 1 error (nothing was
written: no player, a damaged library, or one that another program kept
locked for 10 s; eject: the player is still mounted; undo: refused), 2 bad
command line, 3 deletion done but not verified, or tracks left on the player,
or undo incomplete, 130 cancelled (nothing was written).</source>
        <translation>Rückgabewert: 0 erledigt (eject: der Player kann abgesteckt werden), 1 Fehler
(nichts wurde geschrieben: kein Player, eine beschädigte Mediathek oder eine,
die ein anderes Programm 10 s lang gesperrt hielt; eject: der Player ist noch
eingehängt; undo: abgelehnt), 2 fehlerhafte Befehlszeile, 3 Löschen erledigt,
aber nicht geprüft, oder Titel auf dem Player verblieben, oder Rückgängigmachen
unvollständig, 130 abgebrochen (nichts wurde geschrieben).</translation>
    </message>
</context>
<context>
    <name>Companion</name>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n Datei</numerusform>
            <numerusform>%n Dateien</numerusform>
        </translation>
    </message>
    <message>
        <source>cancelled; nothing was changed</source>
        <translation>abgebrochen; nichts wurde geändert</translation>
    </message>
    <message>
        <source>cannot remove unlisted files: the file locations in %1 cannot be read</source>
        <translation>nicht verzeichnete Dateien können nicht entfernt werden: die Dateiorte in %1 sind nicht lesbar</translation>
    </message>
    <message>
        <source>cannot look for unlisted files: the music folder %1/iPod_Control/Music cannot be read (%2)</source>
        <translation>nicht verzeichnete Dateien können nicht gesucht werden: der Musikordner %1/iPod_Control/Music ist nicht lesbar (%2)</translation>
    </message>
    <message>
        <source>No unlisted file to be removed.</source>
        <translation>Keine nicht verzeichnete Datei zu entfernen.</translation>
    </message>
    <message numerus="yes">
        <source>Would remove %n files:</source>
        <translation>
            <numerusform>Würde %n Datei entfernen:</numerusform>
            <numerusform>Würde %n Dateien entfernen:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files would be removed, freeing %1.</source>
        <translation>
            <numerusform>%n Datei würde entfernt und %1 freigegeben.</numerusform>
            <numerusform>%n Dateien würden entfernt und %1 freigegeben.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was changed; run again with --yes to remove them.</source>
        <translation>Nichts wurde geändert; mit --yes erneut ausführen, um sie zu entfernen.</translation>
    </message>
    <message numerus="yes">
        <source>Removed %n files:</source>
        <translation>
            <numerusform>%n Datei entfernt:</numerusform>
            <numerusform>%n Dateien entfernt:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Kept %n files:</source>
        <translation>
            <numerusform>%n Datei behalten:</numerusform>
            <numerusform>%n Dateien behalten:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Removed %n files, freed %1.</source>
        <translation>
            <numerusform>%n Datei entfernt, %1 freigegeben.</numerusform>
            <numerusform>%n Dateien entfernt, %1 freigegeben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files could not be removed</source>
        <translation>
            <numerusform>%1 von %n Datei konnte nicht entfernt werden</numerusform>
            <numerusform>%1 von %n Dateien konnten nicht entfernt werden</numerusform>
        </translation>
    </message>
    <message>
        <source>No checked track to be deleted.</source>
        <translation>Kein markierter Titel zu löschen.</translation>
    </message>
    <message>
        <source>would keep the file of track %1, %2: %3</source>
        <translation>würde die Datei von Titel %1 behalten, %2: %3</translation>
    </message>
    <message numerus="yes">
        <source>Would delete %n tracks:</source>
        <translation>
            <numerusform>Würde %n Titel löschen:</numerusform>
            <numerusform>Würde %n Titel löschen:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tracks would be deleted, freeing %1.</source>
        <translation>
            <numerusform>%n Titel würde gelöscht und %1 freigegeben.</numerusform>
            <numerusform>%n Titel würden gelöscht und %1 freigegeben.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was changed; run again with --yes to delete them.</source>
        <translation>Nichts wurde geändert; mit --yes erneut ausführen, um sie zu löschen.</translation>
    </message>
    <message>
        <source>kept the file of track %1, %2: %3</source>
        <translation>Datei von Titel %1 behalten, %2: %3</translation>
    </message>
    <message>
        <source>kept the file of track %1, %2: %3 (%4)</source>
        <translation>Datei von Titel %1 behalten, %2: %3 (%4)</translation>
    </message>
    <message numerus="yes">
        <source>Deleted %n tracks:</source>
        <translation>
            <numerusform>%n Titel gelöscht:</numerusform>
            <numerusform>%n Titel gelöscht:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deleted %n tracks, freed %1 in %2.</source>
        <translation>
            <numerusform>%n Titel gelöscht, %1 in %2 freigegeben.</numerusform>
            <numerusform>%n Titel gelöscht, %1 in %2 freigegeben.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deleted %n tracks, freed %1 in %2; kept %3.</source>
        <translation>
            <numerusform>%n Titel gelöscht, %1 in %2 freigegeben; %3 behalten.</numerusform>
            <numerusform>%n Titel gelöscht, %1 in %2 freigegeben; %3 behalten.</numerusform>
        </translation>
    </message>
    <message>
        <source>could not verify the deletion: the player&apos;s library cannot be read again at %1</source>
        <translation>das Löschen konnte nicht überprüft werden: die Mediathek des Players in %1 ist nicht erneut lesbar</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n tracks are still on the player</source>
        <translation>
            <numerusform>%1 von %n Titel ist noch auf dem Player</numerusform>
            <numerusform>%1 von %n Titeln sind noch auf dem Player</numerusform>
        </translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
</context>
<context>
    <name>ConsoleProgress</name>
    <message>
        <source>Canceling...</source>
        <translation>Wird abgebrochen …</translation>
    </message>
</context>
<context>
    <name>DeletionBar</name>
    <message numerus="yes">
        <source>%Ln files stayed on the player.</source>
        <translation>
            <numerusform>%Ln Datei blieb auf dem Player.</numerusform>
            <numerusform>%Ln Dateien blieben auf dem Player.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln tracks had no file.</source>
        <translation>
            <numerusform>%Ln Titel hatte keine Datei.</numerusform>
            <numerusform>%Ln Titel hatten keine Datei.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files had gone.</source>
        <translation>
            <numerusform>%Ln Datei war schon weg.</numerusform>
            <numerusform>%Ln Dateien waren schon weg.</numerusform>
        </translation>
    </message>
    <message>
        <source>The deletion was cancelled; nothing was deleted.</source>
        <translation>Das Löschen wurde abgebrochen; nichts wurde gelöscht.</translation>
    </message>
    <message>
        <source>Nothing was deleted: %1</source>
        <translation>Nichts wurde gelöscht: %1</translation>
    </message>
    <message numerus="yes">
        <source>Deleted %Ln tracks and freed %1.</source>
        <translation>
            <numerusform>%Ln Titel gelöscht und %1 freigegeben.</numerusform>
            <numerusform>%Ln Titel gelöscht und %1 freigegeben.</numerusform>
        </translation>
    </message>
    <message>
        <source>The removal was cancelled; no file was removed.</source>
        <translation>Das Entfernen wurde abgebrochen; keine Datei wurde entfernt.</translation>
    </message>
    <message>
        <source>No file was removed: %1</source>
        <translation>Keine Datei wurde entfernt: %1</translation>
    </message>
    <message numerus="yes">
        <source>Removed %Ln files that belonged to no track and freed %1.</source>
        <translation>
            <numerusform>%Ln Datei ohne Titel entfernt und %1 freigegeben.</numerusform>
            <numerusform>%Ln Dateien ohne Titel entfernt und %1 freigegeben.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a file and why it stayed</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>track %1</source>
        <translation>Titel %1</translation>
    </message>
</context>
<context>
    <name>DeletionDetails</name>
    <message>
        <source>track %1</source>
        <translation>Titel %1</translation>
    </message>
    <message>
        <source>had no file</source>
        <translation>hatte keine Datei</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a reason and its detail</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Gelöscht</translation>
    </message>
    <message>
        <source>Title	Artist	Album	Size</source>
        <translation>Titel	Interpret	Album	Größe</translation>
    </message>
    <message>
        <source>Stayed on the player</source>
        <translation>Auf dem Player geblieben</translation>
    </message>
    <message>
        <source>File	Why</source>
        <translation>Datei	Grund</translation>
    </message>
</context>
<context>
    <name>DeletionReport</name>
    <message numerus="yes">
        <source>the kept copy took the place of %n deleted copies in %1</source>
        <translation>
            <numerusform>die behaltene Kopie ersetzt %n gelöschte Kopie in %1</numerusform>
            <numerusform>die behaltene Kopie ersetzt %n gelöschte Kopien in %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n playlists</source>
        <translation>
            <numerusform>%n Wiedergabeliste</numerusform>
            <numerusform>%n Wiedergabelisten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeletionUndo</name>
    <message>
        <source>the backup %1 cannot be used: %2</source>
        <translation>die Sicherung %1 ist nicht verwendbar: %2</translation>
    </message>
    <message>
        <source>this backup belongs to another player (%1)</source>
        <translation>diese Sicherung gehört zu einem anderen Player (%1)</translation>
    </message>
    <message>
        <source>cannot read the player&apos;s %1</source>
        <translation>%1 des Players ist nicht lesbar</translation>
    </message>
    <message>
        <source>the backup %1 is damaged: its copy of %2 has changed</source>
        <translation>die Sicherung %1 ist beschädigt: ihre Kopie von %2 hat sich geändert</translation>
    </message>
    <message>
        <source>the backup %1 is damaged: its copy of %2 cannot be read (%3)</source>
        <translation>die Sicherung %1 ist beschädigt: ihre Kopie von %2 ist nicht lesbar (%3)</translation>
    </message>
    <message>
        <source>the backup %1 is damaged: %2</source>
        <translation>die Sicherung %1 ist beschädigt: %2</translation>
    </message>
    <message>
        <source>the file of track %1 cannot be put back: &quot;%2&quot; on the player is %3</source>
        <translation>die Datei von Titel %1 kann nicht zurückgelegt werden: „%2“ auf dem Player ist %3</translation>
    </message>
    <message>
        <source>the player is as it was before this deletion; there is nothing to undo</source>
        <translation>der Player ist wie vor diesem Löschen; es gibt nichts rückgängig zu machen</translation>
    </message>
    <message>
        <source>this deletion has been undone already</source>
        <translation>dieses Löschen wurde bereits rückgängig gemacht</translation>
    </message>
    <message>
        <source>the deletion that made this backup did not finish, so Sorrel cannot tell whether anything else has changed the player&apos;s library since</source>
        <translation>das Löschen, das diese Sicherung anlegte, wurde nicht abgeschlossen, daher kann Sorrel nicht erkennen, ob seitdem etwas anderes die Mediathek des Players geändert hat</translation>
    </message>
    <message>
        <source>%1; this backup was made by an older version and records no identity of its player, so it is used only on a library exactly as its deletion left it</source>
        <translation>%1; diese Sicherung stammt von einer älteren Version und verzeichnet nicht, zu welchem Player sie gehört, daher wird sie nur für eine Mediathek verwendet, die genau so ist, wie ihr Löschen sie hinterließ</translation>
    </message>
    <message numerus="yes">
        <source>this backup holds no audio files: only the databases can be put back, and %n tracks will come back without a file</source>
        <translation>
            <numerusform>diese Sicherung enthält keine Audiodateien: nur die Datenbanken können zurückgelegt werden, und %n Titel kommt ohne Datei zurück</numerusform>
            <numerusform>diese Sicherung enthält keine Audiodateien: nur die Datenbanken können zurückgelegt werden, und %n Titel kommen ohne Datei zurück</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot record the undo&apos;s progress in the backup: %1</source>
        <translation>der Fortschritt des Rückgängigmachens kann nicht in der Sicherung vermerkt werden: %1</translation>
    </message>
    <message>
        <source>this backup holds no audio files; undoing it restores only the databases, and only when you agree to that</source>
        <translation>diese Sicherung enthält keine Audiodateien; das Rückgängigmachen stellt nur die Datenbanken wieder her, und nur, wenn Sie dem zustimmen</translation>
    </message>
    <message>
        <source>the player&apos;s %1 is in use by another program (it has a journal or log beside it)</source>
        <translation>%1 des Players wird von einem anderen Programm benutzt (daneben liegt ein Journal oder Protokoll)</translation>
    </message>
    <message>
        <source>%1; the undo stopped part-way: %2</source>
        <translation>%1; das Rückgängigmachen brach mittendrin ab: %2</translation>
    </message>
    <message>
        <source>stopped before anything was written</source>
        <translation>angehalten, bevor etwas geschrieben wurde</translation>
    </message>
    <message>
        <source>cancelled before the player&apos;s library was changed</source>
        <translation>abgebrochen, bevor die Mediathek des Players geändert wurde</translation>
    </message>
    <message>
        <source>cancelled; the player&apos;s library was not changed</source>
        <translation>abgebrochen; die Mediathek des Players wurde nicht geändert</translation>
    </message>
    <message>
        <source>stopped while putting files back</source>
        <translation>beim Zurücklegen der Dateien angehalten</translation>
    </message>
    <message>
        <source>stopped after the files were put back</source>
        <translation>nach dem Zurücklegen der Dateien angehalten</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>stopped while putting the databases back</source>
        <translation>beim Zurücklegen der Datenbanken angehalten</translation>
    </message>
    <message>
        <source>stopped before the backup was marked as undone</source>
        <translation>angehalten, bevor die Sicherung als rückgängig gemacht markiert wurde</translation>
    </message>
    <message>
        <source>the player&apos;s library has changed since this deletion; undoing it would lose those changes</source>
        <translation>die Mediathek des Players hat sich seit diesem Löschen geändert; das Rückgängigmachen würde diese Änderungen verlieren</translation>
    </message>
    <message>
        <source>run it again to finish it</source>
        <translation>erneut ausführen, um es abzuschließen</translation>
    </message>
</context>
<context>
    <name>DesktopCopyLine</name>
    <message>
        <source>The computer&apos;s copy of this library could not be read.</source>
        <translation>Die Kopie dieser Mediathek auf dem Computer war nicht lesbar.</translation>
    </message>
    <message numerus="yes">
        <source>The computer&apos;s copy of this library lists %Ln of the checked tracks; syncing will bring them back without their files.</source>
        <translation>
            <numerusform>Die Kopie dieser Mediathek auf dem Computer führt %Ln der ausgewählten Titel auf; das Synchronisieren bringt ihn ohne seine Datei zurück.</numerusform>
            <numerusform>Die Kopie dieser Mediathek auf dem Computer führt %Ln der ausgewählten Titel auf; das Synchronisieren bringt sie ohne ihre Dateien zurück.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The computer&apos;s copy of this library lists %Ln tracks that the player&apos;s library does not have.</source>
        <translation>
            <numerusform>Die Kopie dieser Mediathek auf dem Computer führt %Ln Titel auf, den die Mediathek des Players nicht hat.</numerusform>
            <numerusform>Die Kopie dieser Mediathek auf dem Computer führt %Ln Titel auf, die die Mediathek des Players nicht hat.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It lists %Ln tracks that the player&apos;s library does not have.</source>
        <translation>
            <numerusform>Sie führt %Ln Titel auf, den die Mediathek des Players nicht hat.</numerusform>
            <numerusform>Sie führt %Ln Titel auf, die die Mediathek des Players nicht hat.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The computer&apos;s copy of this library lists %Ln of the deleted tracks; syncing will bring them back without their files. Delete them in the desktop music application too.</source>
        <translation>
            <numerusform>Die Kopie dieser Mediathek auf dem Computer führt %Ln der gelöschten Titel auf; das Synchronisieren bringt ihn ohne seine Datei zurück. Löschen Sie ihn auch in der Musikanwendung des Computers.</numerusform>
            <numerusform>Die Kopie dieser Mediathek auf dem Computer führt %Ln der gelöschten Titel auf; das Synchronisieren bringt sie ohne ihre Dateien zurück. Löschen Sie sie auch in der Musikanwendung des Computers.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DesktopFiles</name>
    <message>
        <source>The track could not be played: this desktop has no program set to open its file.</source>
        <translation>Der Titel konnte nicht abgespielt werden: auf diesem Desktop ist kein Programm zum Öffnen seiner Datei eingestellt.</translation>
    </message>
    <message>
        <source>The file manager could not show the track&apos;s file.</source>
        <translation>Die Dateiverwaltung konnte die Datei des Titels nicht zeigen.</translation>
    </message>
    <message>
        <source>The track&apos;s folder could not be opened: this desktop has no program set to open folders.</source>
        <translation>Der Ordner des Titels konnte nicht geöffnet werden: auf diesem Desktop ist kein Programm zum Öffnen von Ordnern eingestellt.</translation>
    </message>
</context>
<context>
    <name>DeviceChooser</name>
    <message>
        <source>%1 (%2)</source>
        <comment>a player and its folder</comment>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>DeviceProbe</name>
    <message>
        <source>cannot read the player&apos;s library: %1 is not a file</source>
        <translation>die Mediathek des Players ist nicht lesbar: %1 ist keine Datei</translation>
    </message>
    <message>
        <source>cannot read the player&apos;s library: %1</source>
        <translation>die Mediathek des Players ist nicht lesbar: %1</translation>
    </message>
    <message>
        <source>cannot read the play counts in %1; every copy counts as never played</source>
        <translation>die Wiedergabezähler in %1 sind nicht lesbar; jede Kopie gilt als nie gespielt</translation>
    </message>
    <message>
        <source>cannot read the file locations in %1; no track has a file</source>
        <translation>die Dateiorte in %1 sind nicht lesbar; kein Titel hat eine Datei</translation>
    </message>
    <message>
        <source>cannot delete: the play counts in %1 cannot be read</source>
        <translation>Löschen nicht möglich: die Wiedergabezähler in %1 sind nicht lesbar</translation>
    </message>
    <message>
        <source>cannot delete: the file locations in %1 cannot be read</source>
        <translation>Löschen nicht möglich: die Dateiorte in %1 sind nicht lesbar</translation>
    </message>
    <message>
        <source>cannot delete: %1 cannot be written</source>
        <translation>Löschen nicht möglich: %1 ist nicht beschreibbar</translation>
    </message>
</context>
<context>
    <name>DuplicateSearch</name>
    <message>
        <source>%1 duplicates, %2 losts found.</source>
        <translation>Duplikate: %1, verlorene Titel: %2.</translation>
    </message>
</context>
<context>
    <name>ExportCommand</name>
    <message>
        <source>Export List</source>
        <translation>Liste exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>The list could not be written to “%1”.</source>
        <translation>Die Liste konnte nicht nach „%1“ geschrieben werden.</translation>
    </message>
    <message>
        <source>The list was saved to:</source>
        <translation>Die Liste wurde gespeichert unter:</translation>
    </message>
</context>
<context>
    <name>FileKeptReason</name>
    <message>
        <source>outside the music folder</source>
        <translation>außerhalb des Musikordners</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>shared with a track that stays</source>
        <translation>mit einem bleibenden Titel geteilt</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>could not be removed</source>
        <translation>konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>its track was not deleted</source>
        <translation>sein Titel wurde nicht gelöscht</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>behalten</translation>
    </message>
</context>
<context>
    <name>FilterWindow</name>
    <message>
        <source>Match Criteria</source>
        <translation>Vergleichskriterien</translation>
    </message>
    <message>
        <source>Tracks are duplicates when they have the same:</source>
        <translation>Titel sind Duplikate, wenn sie gleich haben:</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Titel</translation>
    </message>
    <message>
        <source>&amp;Artist</source>
        <translation>&amp;Interpret</translation>
    </message>
    <message>
        <source>Al&amp;bum</source>
        <translation>Al&amp;bum</translation>
    </message>
    <message>
        <source>File &amp;extension</source>
        <translation>Datei&amp;endung</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>&amp;Ignore case, spacing and punctuation</source>
        <translation>Groß-/Kleinschreibung, Leerraum und Satzzeichen &amp;übergehen</translation>
    </message>
    <message>
        <source>Also drops version labels such as &quot;(Remastered 2009)&quot; or &quot;(feat. …)&quot;; &quot;(Live)&quot;, &quot;(Remix)&quot; and the like still count</source>
        <translation>Lässt auch Versionsangaben wie „(Remastered 2009)“ oder „(feat. …)“ weg; „(Live)“, „(Remix)“ und Ähnliches zählen weiterhin</translation>
    </message>
    <message>
        <source>Same &amp;length (within 2 s)</source>
        <translation>Gleiche &amp;Länge (auf 2 s genau)</translation>
    </message>
    <message>
        <source>Same &amp;sound</source>
        <translation>Gleicher &amp;Klang</translation>
    </message>
    <message>
        <source>Compares the audio of the copies and splits those that sound different; reads a part of each file</source>
        <translation>Vergleicht den Klang der Kopien und trennt die, die anders klingen; liest einen Teil jeder Datei</translation>
    </message>
    <message>
        <source>Find copies under other &amp;names</source>
        <translation>Kopien unter anderen &amp;Namen finden</translation>
    </message>
    <message>
        <source>Groups every track by its audio alone, whatever its title, artist or album; only copies of about the same length are compared</source>
        <translation>Gruppiert jeden Titel allein nach seinem Klang, gleich welcher Name, Interpret oder welches Album; nur Kopien etwa gleicher Länge werden verglichen</translation>
    </message>
    <message>
        <source>&amp;Keep the copy:</source>
        <translation>&amp;Behalten wird die Kopie:</translation>
    </message>
    <message>
        <source>Which copy of each group stays unchecked; ties go to the most played, then the earliest added</source>
        <translation>Welche Kopie jeder Gruppe nicht ausgewählt bleibt; bei Gleichstand die meistgespielte, dann die zuerst hinzugefügte</translation>
    </message>
    <message>
        <source>Most played</source>
        <translation>Meistgespielte</translation>
    </message>
    <message>
        <source>Best quality</source>
        <translation>Beste Qualität</translation>
    </message>
    <message>
        <source>Highest rated</source>
        <translation>Am besten bewertete</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>LibraryCheck</name>
    <message>
        <source>it cannot be checked</source>
        <translation>sie lässt sich nicht prüfen</translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation>sie lässt sich nicht öffnen</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %Ln more</source>
        <translation>
            <numerusform>%1 und %Ln weiterer Befund</numerusform>
            <numerusform>%1 und %Ln weitere Befunde</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LoadReport</name>
    <message>
        <source>The player&apos;s library has an unfinished change from an interrupted write; it is shown as it was before that change.</source>
        <translation>Die Mediathek des Players hat eine unvollendete Änderung aus einem unterbrochenen Schreibvorgang; sie wird so gezeigt, wie sie vor dieser Änderung war.</translation>
    </message>
</context>
<context>
    <name>LoadRun</name>
    <message>
        <source>cannot read the player&apos;s library: %1</source>
        <translation>die Mediathek des Players ist nicht lesbar: %1</translation>
    </message>
    <message>
        <source>the player&apos;s library is damaged or is not a library database: %1 has no item table</source>
        <translation>die Mediathek des Players ist beschädigt oder keine Mediathek-Datenbank: %1 hat keine item-Tabelle</translation>
    </message>
    <message>
        <source>the player&apos;s library is damaged or is not a library database: %1</source>
        <translation>die Mediathek des Players ist beschädigt oder keine Mediathek-Datenbank: %1</translation>
    </message>
    <message>
        <source>the player&apos;s library is damaged: cannot read %1 (table %2 in %3): %4</source>
        <translation>die Mediathek des Players ist beschädigt: %1 nicht lesbar (Tabelle %2 in %3): %4</translation>
    </message>
    <message>
        <source>the music folders</source>
        <translation>die Musikordner</translation>
    </message>
    <message>
        <source>the file locations</source>
        <translation>die Dateiorte</translation>
    </message>
    <message>
        <source>the genres</source>
        <translation>die Genres</translation>
    </message>
    <message>
        <source>the file kinds</source>
        <translation>die Dateiarten</translation>
    </message>
    <message>
        <source>the tracks</source>
        <translation>die Titel</translation>
    </message>
    <message>
        <source>the audio formats</source>
        <translation>die Audioformate</translation>
    </message>
    <message>
        <source>the play counts</source>
        <translation>die Wiedergabezahlen</translation>
    </message>
    <message>
        <source>table %1</source>
        <translation>Tabelle %1</translation>
    </message>
    <message>
        <source>the player&apos;s library is in use by another program</source>
        <translation>die Mediathek des Players wird von einem anderen Programm benutzt</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Sorrel</source>
        <translation>Sorrel</translation>
    </message>
    <message>
        <source>P&amp;layer:</source>
        <translation>P&amp;layer:</translation>
    </message>
    <message>
        <source>Waiting for a player…</source>
        <translation>Warten auf einen Player …</translation>
    </message>
    <message>
        <source>Load the player again and search it for duplicates (Ctrl+R)</source>
        <translation>Den Player neu laden und nach Duplikaten durchsuchen (Strg+R)</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>Delete every checked track from the player (Delete)</source>
        <translation>Jeden ausgewählten Titel vom Player löschen (Entf)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Tracks</source>
        <translation>&amp;Titel</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Open Device Folder…</source>
        <translation>Geräteordner ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>Use a folder that holds a player&apos;s files, as if the player had just been mounted there</source>
        <translation>Einen Ordner mit den Dateien eines Players verwenden, als wäre der Player gerade dort eingehängt worden</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>&amp;Delete Checked Tracks</source>
        <translation>Ausgewählte Titel &amp;löschen</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>&amp;Export List…</source>
        <translation>Liste e&amp;xportieren …</translation>
    </message>
    <message>
        <source>Write the tracks of the table, with their marks, to a CSV file</source>
        <translation>Die Titel der Tabelle mit ihren Markierungen in eine CSV-Datei schreiben</translation>
    </message>
    <message>
        <source>Ctrl+Shift+E</source>
        <translation>Ctrl+Shift+E</translation>
    </message>
    <message>
        <source>&amp;Match Criteria…</source>
        <translation>&amp;Vergleichskriterien …</translation>
    </message>
    <message>
        <source>Choose again which fields make two tracks the same, and search again</source>
        <translation>Neu wählen, welche Felder zwei Titel gleich machen, und erneut suchen</translation>
    </message>
    <message>
        <source>Ctrl+K</source>
        <translation>Ctrl+K</translation>
    </message>
    <message>
        <source>Mark &amp;Automatically</source>
        <translation>&amp;Automatisch markieren</translation>
    </message>
    <message>
        <source>Check every copy but the one to keep of each group, as the search did</source>
        <translation>In jeder Gruppe jede Kopie außer der zu behaltenden auswählen, wie es die Suche tat</translation>
    </message>
    <message>
        <source>U&amp;nmark All</source>
        <translation>Alle Markierungen ent&amp;fernen</translation>
    </message>
    <message>
        <source>&amp;Invert Marks of Selected Tracks</source>
        <translation>Markierungen der gewählten Titel &amp;umkehren</translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation>Ctrl+I</translation>
    </message>
    <message>
        <source>&amp;Keep This Copy</source>
        <translation>Diese Kopie &amp;behalten</translation>
    </message>
    <message>
        <source>Keep the selected copy and check every other copy of its group</source>
        <translation>Die gewählte Kopie behalten und jede andere Kopie ihrer Gruppe auswählen</translation>
    </message>
    <message>
        <source>Ctrl+Shift+K</source>
        <translation>Ctrl+Shift+K</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Abspielen</translation>
    </message>
    <message>
        <source>Open the track&apos;s file with the desktop&apos;s player</source>
        <translation>Die Datei des Titels mit dem Abspielprogramm des Desktops öffnen</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Im &amp;Ordner zeigen</translation>
    </message>
    <message>
        <source>&amp;Copy Location</source>
        <translation>&amp;Ort kopieren</translation>
    </message>
    <message>
        <source>Ctrl+Shift+C</source>
        <translation>Ctrl+Shift+C</translation>
    </message>
    <message>
        <source>&amp;Undo Last Deletion</source>
        <translation>Letztes Löschen &amp;rückgängig machen</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;About Sorrel</source>
        <translation>&amp;Über Sorrel</translation>
    </message>
</context>
<context>
    <name>MsgBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>PlayerFileCheck</name>
    <message numerus="yes">
        <source>%Ln files (%1) on the player belong to no track</source>
        <translation>
            <numerusform>%Ln Datei (%1) auf dem Player gehört zu keinem Titel</numerusform>
            <numerusform>%Ln Dateien (%1) auf dem Player gehören zu keinem Titel</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlayerFolder</name>
    <message>
        <source>The folder “%1” does not exist.</source>
        <translation>Der Ordner „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>no such folder: %1</source>
        <translation>kein solcher Ordner: %1</translation>
    </message>
    <message>
        <source>“%1” is not a folder.</source>
        <translation>„%1“ ist kein Ordner.</translation>
    </message>
    <message>
        <source>not a folder: %1</source>
        <translation>kein Ordner: %1</translation>
    </message>
    <message>
        <source>The folder “%1” does not hold a player: it has no iPod_Control folder.</source>
        <translation>Der Ordner „%1“ enthält keinen Player: er hat keinen Ordner iPod_Control.</translation>
    </message>
    <message>
        <source>%1 holds no player: there is no iPod_Control folder in it</source>
        <translation>%1 enthält keinen Player: darin ist kein Ordner iPod_Control</translation>
    </message>
    <message>
        <source>The folder “%1” does not hold a supported player: it has no library database (%2).</source>
        <translation>Der Ordner „%1“ enthält keinen unterstützten Player: er hat keine Mediathek-Datenbank (%2).</translation>
    </message>
    <message>
        <source>%1 holds no supported player: there is no %2</source>
        <translation>%1 enthält keinen unterstützten Player: es gibt kein %2</translation>
    </message>
    <message>
        <source>This player keeps its library only in iTunesDB, which Sorrel does not edit.</source>
        <translation>Dieser Player führt seine Mediathek nur in iTunesDB, das Sorrel nicht bearbeitet.</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Loading iPod tracks...</source>
        <translation>iPod-Titel werden geladen …</translation>
    </message>
    <message>
        <source>Waiting for another program to release the player&apos;s library…</source>
        <translation>Warten, bis ein anderes Programm die Mediathek des Players freigibt …</translation>
    </message>
    <message>
        <source>Deleting checked tracks...</source>
        <translation>Markierte Titel werden gelöscht …</translation>
    </message>
    <message>
        <source>Removing files...</source>
        <translation>Dateien werden entfernt …</translation>
    </message>
    <message>
        <source>Removing unlisted files...</source>
        <translation>Nicht verzeichnete Dateien werden entfernt …</translation>
    </message>
    <message>
        <source>Finding duplicates and losts...</source>
        <translation>Duplikate und verlorene Titel werden gesucht …</translation>
    </message>
    <message>
        <source>Sorting duplicates...</source>
        <translation>Duplikate werden sortiert …</translation>
    </message>
    <message>
        <source>Checking tracks should be deleted....</source>
        <translation>Zu löschende Titel werden markiert …</translation>
    </message>
    <message>
        <source>  Finding duplicated and lost tracks...</source>
        <translation>  Doppelte und verlorene Titel werden gesucht …</translation>
    </message>
    <message>
        <source>Backing up the player&apos;s library...</source>
        <translation>Die Mediathek des Players wird gesichert …</translation>
    </message>
    <message>
        <source>Undoing the deletion...</source>
        <translation>Das Löschen wird rückgängig gemacht …</translation>
    </message>
    <message>
        <source>Comparing the sound of %1 copies…</source>
        <translation>Klang von %1 Kopien wird verglichen …</translation>
    </message>
    <message>
        <source>Canceling...</source>
        <translation>Wird abgebrochen …</translation>
    </message>
</context>
<context>
    <name>ReviewRows</name>
    <message>
        <source>unknown quality</source>
        <translation>unbekannte Qualität</translation>
    </message>
    <message numerus="yes">
        <source>%n stars</source>
        <translation>
            <numerusform>%n Stern</numerusform>
            <numerusform>%n Sterne</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of 100</source>
        <translation>%1 von 100</translation>
    </message>
    <message>
        <source>sounds %1% like the kept copy</source>
        <translation>klingt zu %1 % wie die behaltene Kopie</translation>
    </message>
    <message>
        <source>sound not compared: %1</source>
        <translation>Klang nicht verglichen: %1</translation>
    </message>
    <message>
        <source>file missing</source>
        <translation>Datei fehlt</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln tracks checked</source>
        <translation>
            <numerusform>%1 von %Ln Titel ausgewählt</numerusform>
            <numerusform>%1 von %Ln Titeln ausgewählt</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 to free</source>
        <translation>%1 freizugeben</translation>
    </message>
    <message numerus="yes">
        <source>%Ln groups</source>
        <translation>
            <numerusform>%Ln Gruppe</numerusform>
            <numerusform>%Ln Gruppen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln songs would lose every copy</source>
        <translation>
            <numerusform>%Ln Lied würde jede Kopie verlieren</numerusform>
            <numerusform>%Ln Lieder würden jede Kopie verlieren</numerusform>
        </translation>
    </message>
    <message>
        <source>kept: the only copy with its file</source>
        <translation>behalten: die einzige Kopie mit ihrer Datei</translation>
    </message>
    <message>
        <source>kept: best quality (%1; the others %2)</source>
        <translation>behalten: beste Qualität (%1; die anderen %2)</translation>
    </message>
    <message>
        <source>kept: highest rated (%1)</source>
        <translation>behalten: am besten bewertet (%1)</translation>
    </message>
    <message>
        <source>kept: first listed (tie)</source>
        <translation>behalten: zuerst aufgeführt (Gleichstand)</translation>
    </message>
    <message>
        <source>kept: earliest added (%1)</source>
        <translation>behalten: zuerst hinzugefügt (%1)</translation>
    </message>
    <message>
        <source>kept: most plays (%1)</source>
        <translation>behalten: meistgespielt (%1)</translation>
    </message>
</context>
<context>
    <name>TextReport</name>
    <message>
        <source>MARK</source>
        <translation>MARKE</translation>
    </message>
    <message>
        <source>TITLE</source>
        <translation>TITEL</translation>
    </message>
    <message>
        <source>ARTIST</source>
        <translation>INTERPRET</translation>
    </message>
    <message>
        <source>ALBUM</source>
        <translation>ALBUM</translation>
    </message>
    <message>
        <source>EXT</source>
        <translation>ENDUNG</translation>
    </message>
    <message>
        <source>PLAYS</source>
        <translation>WIEDERG.</translation>
    </message>
    <message>
        <source>ADDED</source>
        <translation>HINZUGEFÜGT</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>GRÖSSE</translation>
    </message>
    <message>
        <source>LOCATION</source>
        <translation>ORT</translation>
    </message>
    <message>
        <source>lost</source>
        <translation>verloren</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>löschen</translation>
    </message>
    <message>
        <source>keep</source>
        <translation>behalten</translation>
    </message>
    <message>
        <source>title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>artist</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <source>album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>file extension</source>
        <translation>Dateiendung</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>the last of a list</comment>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>within a list</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, ignoring case, spacing and punctuation</source>
        <translation>%1, ohne Rücksicht auf Groß- und Kleinschreibung, Leerraum und Satzzeichen</translation>
    </message>
    <message>
        <source>%1, with the same length (within 2 s)</source>
        <translation>%1, mit gleicher Länge (auf 2 s genau)</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <source>Player: %1 at %2</source>
        <translation>Player: %1 in %2</translation>
    </message>
    <message numerus="yes">
        <source>Matching on %1; %n tracks loaded.</source>
        <translation>
            <numerusform>Abgleich nach %1; %n Titel geladen.</numerusform>
            <numerusform>Abgleich nach %1; %n Titel geladen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Lost tracks, whose files are gone:</source>
        <translation>Verlorene Titel, deren Dateien fehlen:</translation>
    </message>
    <message>
        <source>The music folder %1/iPod_Control/Music could not be read (%2): no file was checked.</source>
        <translation>Der Musikordner %1/iPod_Control/Music war nicht lesbar (%2): keine Datei wurde geprüft.</translation>
    </message>
    <message>
        <source>PATH</source>
        <translation>PFAD</translation>
    </message>
    <message>
        <source>Unlisted files, which no track names:</source>
        <translation>Nicht verzeichnete Dateien, die kein Titel nennt:</translation>
    </message>
    <message>
        <source>WHY</source>
        <translation>GRUND</translation>
    </message>
    <message>
        <source>Left alone:</source>
        <translation>Unangetastet:</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a reason and its detail</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 duplicates, %2 losts found.</source>
        <translation>Duplikate: %1, verlorene Titel: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%2 bytes)</source>
        <translation>
            <numerusform>%1 (%2 Byte)</numerusform>
            <numerusform>%1 (%2 Byte)</numerusform>
        </translation>
    </message>
    <message>
        <source>the sound alone, copies of about the same length</source>
        <translation>dem Klang allein, Kopien von etwa gleicher Länge</translation>
    </message>
    <message>
        <source>%1, sounding the same</source>
        <translation>%1, gleich klingend</translation>
    </message>
    <message>
        <source>%1, keeping the best sounding copy</source>
        <translation>%1, behalten wird die am besten klingende Kopie</translation>
    </message>
    <message>
        <source>%1, keeping the highest rated copy</source>
        <translation>%1, behalten wird die am besten bewertete Kopie</translation>
    </message>
    <message>
        <source>No computer&apos;s copy of this library (iTunesCDB or iTunesDB) is on the player.</source>
        <translation>Auf dem Player liegt keine Kopie dieser Mediathek vom Computer (iTunesCDB oder iTunesDB).</translation>
    </message>
    <message>
        <source>The comparison of sound was cancelled: the groups are those of the names.</source>
        <translation>Der Klangvergleich wurde abgebrochen: die Gruppen sind die der Namen.</translation>
    </message>
    <message>
        <source>Copies whose sound could not be compared, left in their groups:</source>
        <translation>Kopien, deren Klang nicht verglichen werden konnte, bleiben in ihren Gruppen:</translation>
    </message>
    <message numerus="yes">
        <source>Desktop copy of the library: %Ln tracks.</source>
        <translation>
            <numerusform>Kopie der Mediathek vom Computer: %Ln Titel.</numerusform>
            <numerusform>Kopie der Mediathek vom Computer: %Ln Titel.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TrackTableModel</name>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Hinzugefügt</translation>
    </message>
    <message>
        <source>Plays</source>
        <translation>Wiederg.</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>Ext</source>
        <translation>Endung</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
</context>
<context>
    <name>UndoCommand</name>
    <message>
        <source>No player is selected.</source>
        <translation>Kein Player ist gewählt.</translation>
    </message>
    <message>
        <source>the player</source>
        <translation>dem Player</translation>
    </message>
    <message>
        <source>“%1”</source>
        <comment>a player&apos;s name</comment>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>There is no deletion to undo on %1.</source>
        <translation>Auf %1 gibt es kein Löschen rückgängig zu machen.</translation>
    </message>
    <message>
        <source>Undo puts the library back as it was before the deletion; any other change made to it since is lost.</source>
        <translation>Das Rückgängigmachen stellt die Mediathek so wieder her, wie sie vor dem Löschen war; jede andere seitdem vorgenommene Änderung geht verloren.</translation>
    </message>
    <message>
        <source>This backup holds no copies of the removed files: only the library can be put back.</source>
        <translation>Diese Sicherung enthält keine Kopien der entfernten Dateien: nur die Mediathek kann wiederhergestellt werden.</translation>
    </message>
    <message numerus="yes">
        <source>%n tracks come back without its file and will show as lost.</source>
        <translation>
            <numerusform>%n Titel kommt ohne seine Datei zurück und wird als verloren angezeigt.</numerusform>
            <numerusform>%n Titel kommen ohne ihre Dateien zurück und werden als verloren angezeigt.</numerusform>
        </translation>
    </message>
    <message>
        <source>The undo stopped part-way: run it again to finish it.</source>
        <translation>Das Rückgängigmachen wurde unterbrochen: Führen Sie es erneut aus, um es abzuschließen.</translation>
    </message>
    <message>
        <source>The deletion could not be undone.</source>
        <translation>Das Löschen konnte nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>The last deletion cannot be undone.</source>
        <translation>Die letzte Löschung kann nicht rückgängig gemacht werden.</translation>
    </message>
</context>
<context>
    <name>UnlistedFilesCommand</name>
    <message>
        <source>Remove Unlisted Files</source>
        <translation>Nicht verzeichnete Dateien entfernen</translation>
    </message>
    <message>
        <source>No track names these files, so the player can never play them. Folders, links and anything outside iPod_Control/Music are left alone.</source>
        <translation>Kein Titel nennt diese Dateien, daher kann der Player sie nie abspielen. Ordner, Verknüpfungen und alles außerhalb von iPod_Control/Music bleiben unangetastet.</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>No file was removed: %1</source>
        <translation>Keine Datei wurde entfernt: %1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a reason and its detail</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a file and why it stayed</comment>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>… and %Ln more</source>
        <translation>
            <numerusform>… und %Ln weitere</numerusform>
            <numerusform>… und %Ln weitere</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln files were removed (%2). Kept:</source>
        <translation>
            <numerusform>%1 von %Ln Datei wurde entfernt (%2). Behalten:</numerusform>
            <numerusform>%1 von %Ln Dateien wurden entfernt (%2). Behalten:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UnlistedFilesLine</name>
    <message numerus="yes">
        <source>Remove %Ln files (%1) that belong to no track from the player?</source>
        <translation>
            <numerusform>%Ln Datei (%1), die zu keinem Titel gehört, vom Player entfernen?</numerusform>
            <numerusform>%Ln Dateien (%1), die zu keinem Titel gehören, vom Player entfernen?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VolumeEject</name>
    <message>
        <source>Cannot eject %1: there is no such folder.</source>
        <translation>%1 kann nicht ausgeworfen werden: diesen Ordner gibt es nicht.</translation>
    </message>
    <message>
        <source>Cannot eject %1: it holds no player (there is no iPod_Control folder in it).</source>
        <translation>%1 kann nicht ausgeworfen werden: er enthält keinen Player (darin ist kein Ordner iPod_Control).</translation>
    </message>
    <message>
        <source>Cannot eject %1: its data could not be written out: %2.</source>
        <translation>%1 kann nicht ausgeworfen werden: seine Daten konnten nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Cannot eject %1: the mount table %2 cannot be read.</source>
        <translation>%1 kann nicht ausgeworfen werden: die Einhängetabelle %2 ist nicht lesbar.</translation>
    </message>
    <message>
        <source>There is nothing to eject: %1 is a folder that holds a copy of a player, not a player&apos;s own volume. Its files have been written to disk.</source>
        <translation>Es gibt nichts auszuwerfen: %1 ist ein Ordner mit der Kopie eines Players, nicht der eigene Datenträger eines Players. Seine Dateien wurden auf die Festplatte geschrieben.</translation>
    </message>
    <message>
        <source>Its data has been written to the player; to unmount it, run: %1</source>
        <translation>Seine Daten wurden auf den Player geschrieben; zum Aushängen ausführen: %1</translation>
    </message>
    <message>
        <source>Cannot eject %1: UDisks2, the service that ejects drives, cannot be reached (%2).</source>
        <translation>%1 kann nicht ausgeworfen werden: UDisks2, der Dienst zum Auswerfen von Laufwerken, ist nicht erreichbar (%2).</translation>
    </message>
    <message>
        <source>Sorrel cannot eject %1 because the service that ejects drives is not running; its data has been written to the player, and this command unmounts it:</source>
        <translation>Sorrel kann %1 nicht auswerfen, weil der Dienst zum Auswerfen von Laufwerken nicht läuft; seine Daten wurden auf den Player geschrieben, und dieser Befehl hängt ihn aus:</translation>
    </message>
    <message>
        <source>Cannot eject %1: UDisks2, which ejects the drives the desktop mounts, does not manage it (it was mounted by hand or by another program).</source>
        <translation>%1 kann nicht ausgeworfen werden: UDisks2, das die vom Desktop eingehängten Laufwerke auswirft, verwaltet ihn nicht (er wurde von Hand oder von einem anderen Programm eingehängt).</translation>
    </message>
    <message>
        <source>Sorrel cannot eject %1 because it was mounted by hand or by another program; its data has been written to the player, and this command unmounts it:</source>
        <translation>Sorrel kann %1 nicht auswerfen, weil er von Hand oder von einem anderen Programm eingehängt wurde; seine Daten wurden auf den Player geschrieben, und dieser Befehl hängt ihn aus:</translation>
    </message>
    <message>
        <source>%1 could not be unmounted: %2. To unmount it as the administrator, run: %3</source>
        <translation>%1 konnte nicht ausgehängt werden: %2. Um ihn als Administrator auszuhängen, ausführen: %3</translation>
    </message>
    <message>
        <source>%1 could not be unmounted without the administrator&apos;s rights; this command unmounts it as the administrator:</source>
        <translation>%1 konnte ohne Administratorrechte nicht ausgehängt werden; dieser Befehl hängt ihn als Administrator aus:</translation>
    </message>
    <message>
        <source>%1 could not be unmounted: %2. Close what uses files on it and try again.</source>
        <translation>%1 konnte nicht ausgehängt werden: %2. Schließen Sie, was Dateien darauf benutzt, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>%1 could not be unmounted: close what uses files on it and try again.</source>
        <translation>%1 konnte nicht ausgehängt werden: schließen Sie, was Dateien darauf benutzt, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>%1 has been unmounted and can now be unplugged.</source>
        <translation>%1 wurde ausgehängt und kann jetzt abgesteckt werden.</translation>
    </message>
    <message>
        <source>%1 has been unmounted and can now be unplugged, but its drive could not be powered off: %2.</source>
        <translation>%1 wurde ausgehängt und kann jetzt abgesteckt werden, aber sein Laufwerk ließ sich nicht ausschalten: %2.</translation>
    </message>
    <message>
        <source>%1 has been unmounted and can now be unplugged, but its drive could not be powered off.</source>
        <translation>%1 wurde ausgehängt und kann jetzt abgesteckt werden, aber sein Laufwerk ließ sich nicht ausschalten.</translation>
    </message>
    <message>
        <source>%1 has been ejected and can now be unplugged.</source>
        <translation>%1 wurde ausgeworfen und kann jetzt abgesteckt werden.</translation>
    </message>
</context>
<context>
    <name>sorrel::AppController</name>
    <message>
        <source>Open Device Folder</source>
        <translation>Geräteordner öffnen</translation>
    </message>
    <message>
        <source>No Device</source>
        <translation>Kein Gerät</translation>
    </message>
    <message>
        <source>No checked track to be deleted.</source>
        <translation>Kein ausgewählter Titel zum Löschen.</translation>
    </message>
    <message>
        <source>Ejecting “%1”...</source>
        <translation>„%1“ wird ausgeworfen …</translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>The player “%1” could not be loaded: %2.</source>
        <translation>Der Player „%1“ konnte nicht geladen werden: %2.</translation>
    </message>
</context>
<context>
    <name>sorrel::DeletionBar</name>
    <message>
        <source>Deta&amp;ils…</source>
        <translation>Detai&amp;ls …</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>E&amp;xport List…</source>
        <translation>Liste e&amp;xportieren …</translation>
    </message>
    <message>
        <source>The deleted tracks that the computer&apos;s copy of the library still lists</source>
        <translation>Die gelöschten Titel, die die Kopie der Mediathek auf dem Computer noch aufführt</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Export the Deleted Tracks&apos; List</source>
        <translation>Liste der gelöschten Titel exportieren</translation>
    </message>
    <message>
        <source>Text, one a line (*.txt);;CSV (*.csv)</source>
        <translation>Text, einer pro Zeile (*.txt);;CSV (*.csv)</translation>
    </message>
    <message>
        <source>The list could not be written to “%1”.</source>
        <translation>Die Liste konnte nicht nach „%1“ geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>sorrel::DeletionDetailsWindow</name>
    <message>
        <source>Deletion Details</source>
        <translation>Details zum Löschen</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Interpret</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Why it stayed</source>
        <translation>Warum sie blieb</translation>
    </message>
    <message>
        <source>Deleted tracks (%1)</source>
        <translation>Gelöschte Titel (%1)</translation>
    </message>
    <message>
        <source>Files that stayed on the player (%1)</source>
        <translation>Auf dem Player gebliebene Dateien (%1)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
</context>
<context>
    <name>sorrel::KeepFilesAction</name>
    <message>
        <source>Keep a cop&amp;y of removed files on this computer</source>
        <translation>Eine &amp;Kopie entfernter Dateien auf diesem Computer behalten</translation>
    </message>
</context>
<context>
    <name>sorrel::LibraryBanner</name>
    <message>
        <source>D&amp;etails…</source>
        <translation>D&amp;etails …</translation>
    </message>
    <message numerus="yes">
        <source>No duplicates among %Ln tracks.</source>
        <translation>
            <numerusform>Keine Duplikate unter %Ln Titel.</numerusform>
            <numerusform>Keine Duplikate unter %Ln Titeln.</numerusform>
        </translation>
    </message>
    <message>
        <source>Damaged Library</source>
        <translation>Beschädigte Mediathek</translation>
    </message>
    <message>
        <source>SQLite&apos;s check of %1 found: %2</source>
        <translation>Die Prüfung von %1 durch SQLite ergab: %2</translation>
    </message>
    <message>
        <source>The player&apos;s library is damaged, so Sorrel will not delete from it.</source>
        <translation>Die Mediathek des Players ist beschädigt, daher löscht Sorrel nichts aus ihr.</translation>
    </message>
</context>
<context>
    <name>sorrel::MainWindow</name>
    <message>
        <source>&amp;Player</source>
        <translation>&amp;Player</translation>
    </message>
    <message>
        <source>&amp;Eject Player</source>
        <translation>Player &amp;auswerfen</translation>
    </message>
    <message>
        <source>Unmount the player and power it off, so that it can be unplugged</source>
        <translation>Den Player aushängen und ausschalten, damit er abgesteckt werden kann</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Sorrel %1&lt;/h3&gt;&lt;p&gt;Finds the tracks that a music player mounted in disk mode holds more than once, and deletes the copies you check.&lt;/p&gt;&lt;p&gt;Sorrel is free software under the GNU General Public License, version 3 or later; see the LICENSE file that comes with it.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Sorrel %1&lt;/h3&gt;&lt;p&gt;Findet die Titel, die ein im Festplattenmodus eingebundener Musik-Player mehr als einmal enthält, und löscht die Kopien, die Sie auswählen.&lt;/p&gt;&lt;p&gt;Sorrel ist freie Software unter der GNU General Public License, Version 3 oder später; siehe die beiliegende Datei LICENSE.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Sorrel</source>
        <translation>Über Sorrel</translation>
    </message>
</context>
<context>
    <name>sorrel::UndoCommand</name>
    <message>
        <source>Undo Last Deletion</source>
        <translation>Letztes Löschen rückgängig machen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Undo Last Deletion</source>
        <translation>Letztes Löschen &amp;rückgängig machen</translation>
    </message>
</context>
<context>
    <name>sorrel::UnlistedFilesBar</name>
    <message>
        <source>Re&amp;move Unlisted Files…</source>
        <translation>Nicht verzeichnete Dateien ent&amp;fernen …</translation>
    </message>
    <message>
        <source>Remove the files in the player&apos;s music folders that no track names; they take space and can never be played</source>
        <translation>Die Dateien in den Musikordnern des Players entfernen, die kein Titel nennt; sie belegen Platz und können nie abgespielt werden</translation>
    </message>
</context>
<context>
    <name>sorrel::WindowCommands</name>
    <message>
        <source>No player connected. Plug in a player in disk mode, or choose File → Open Device Folder…</source>
        <translation>Kein Player angeschlossen. Schließen Sie einen Player im Festplattenmodus an oder wählen Sie Datei → Geräteordner öffnen …</translation>
    </message>
</context>
</TS>
