<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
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
</TS>
