<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>BackupCommands</name>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>this backup holds no audio files: only the databases are put back, and %n tracks come back without a file</source>
        <translation>
            <numerusform>this backup holds no audio files: only the databases are put back, and %n track comes back without a file</numerusform>
            <numerusform>this backup holds no audio files: only the databases are put back, and %n tracks come back without a file</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would put back %n tracks:</source>
        <translation>
            <numerusform>Would put back %n track:</numerusform>
            <numerusform>Would put back %n tracks:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Put back %n tracks:</source>
        <translation>
            <numerusform>Put back %n track:</numerusform>
            <numerusform>Put back %n tracks:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored %n of the player&apos;s databases and %1.</source>
        <translation>
            <numerusform>Restored %n of the player&apos;s databases and %1.</numerusform>
            <numerusform>Restored %n of the player&apos;s databases and %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln tracks</source>
        <translation>
            <numerusform>%Ln track</numerusform>
            <numerusform>%Ln tracks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Backup: %1, made %2 when %3 were removed</source>
        <translation>
            <numerusform>Backup: %1, made %2 when %3 was removed</numerusform>
            <numerusform>Backup: %1, made %2 when %3 were removed</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CellText</name>
    <message numerus="yes">
        <source>%Ln bytes</source>
        <translation>
            <numerusform>%Ln byte</numerusform>
            <numerusform>%Ln bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Companion</name>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would remove %n files:</source>
        <translation>
            <numerusform>Would remove %n file:</numerusform>
            <numerusform>Would remove %n files:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files would be removed, freeing %1.</source>
        <translation>
            <numerusform>%n file would be removed, freeing %1.</numerusform>
            <numerusform>%n files would be removed, freeing %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Removed %n files:</source>
        <translation>
            <numerusform>Removed %n file:</numerusform>
            <numerusform>Removed %n files:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Kept %n files:</source>
        <translation>
            <numerusform>Kept %n file:</numerusform>
            <numerusform>Kept %n files:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Removed %n files, freed %1.</source>
        <translation>
            <numerusform>Removed %n file, freed %1.</numerusform>
            <numerusform>Removed %n files, freed %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files could not be removed</source>
        <translation>
            <numerusform>%1 of %n file could not be removed</numerusform>
            <numerusform>%1 of %n files could not be removed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Would delete %n tracks:</source>
        <translation>
            <numerusform>Would delete %n track:</numerusform>
            <numerusform>Would delete %n tracks:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tracks would be deleted, freeing %1.</source>
        <translation>
            <numerusform>%n track would be deleted, freeing %1.</numerusform>
            <numerusform>%n tracks would be deleted, freeing %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deleted %n tracks:</source>
        <translation>
            <numerusform>Deleted %n track:</numerusform>
            <numerusform>Deleted %n tracks:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deleted %n tracks, freed %1 in %2.</source>
        <translation>
            <numerusform>Deleted %n track, freed %1 in %2.</numerusform>
            <numerusform>Deleted %n tracks, freed %1 in %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deleted %n tracks, freed %1 in %2; kept %3.</source>
        <translation>
            <numerusform>Deleted %n track, freed %1 in %2; kept %3.</numerusform>
            <numerusform>Deleted %n tracks, freed %1 in %2; kept %3.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n tracks are still on the player</source>
        <translation>
            <numerusform>%1 of %n track is still on the player</numerusform>
            <numerusform>%1 of %n tracks are still on the player</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeletionBar</name>
    <message numerus="yes">
        <source>%Ln files stayed on the player.</source>
        <translation>
            <numerusform>%Ln file stayed on the player.</numerusform>
            <numerusform>%Ln files stayed on the player.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln tracks had no file.</source>
        <translation>
            <numerusform>%Ln track had no file.</numerusform>
            <numerusform>%Ln tracks had no file.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files had gone.</source>
        <translation>
            <numerusform>%Ln file had gone.</numerusform>
            <numerusform>%Ln files had gone.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deleted %Ln tracks and freed %1.</source>
        <translation>
            <numerusform>Deleted %Ln track and freed %1.</numerusform>
            <numerusform>Deleted %Ln tracks and freed %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Removed %Ln files that belonged to no track and freed %1.</source>
        <translation>
            <numerusform>Removed %Ln file that belonged to no track and freed %1.</numerusform>
            <numerusform>Removed %Ln files that belonged to no track and freed %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeletionReport</name>
    <message numerus="yes">
        <source>the kept copy took the place of %n deleted copies in %1</source>
        <translation>
            <numerusform>the kept copy took the place of %n deleted copy in %1</numerusform>
            <numerusform>the kept copy took the place of %n deleted copies in %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n playlists</source>
        <translation>
            <numerusform>%n playlist</numerusform>
            <numerusform>%n playlists</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeletionUndo</name>
    <message numerus="yes">
        <source>this backup holds no audio files: only the databases can be put back, and %n tracks will come back without a file</source>
        <translation>
            <numerusform>this backup holds no audio files: only the databases can be put back, and %n track will come back without a file</numerusform>
            <numerusform>this backup holds no audio files: only the databases can be put back, and %n tracks will come back without a file</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DesktopCopyLine</name>
    <message numerus="yes">
        <source>The computer&apos;s copy of this library lists %Ln of the checked tracks; syncing will bring them back without their files.</source>
        <translation>
            <numerusform>The computer&apos;s copy of this library lists %Ln of the checked tracks; syncing will bring it back without its file.</numerusform>
            <numerusform>The computer&apos;s copy of this library lists %Ln of the checked tracks; syncing will bring them back without their files.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The computer&apos;s copy of this library lists %Ln tracks that the player&apos;s library does not have.</source>
        <translation>
            <numerusform>The computer&apos;s copy of this library lists %Ln track that the player&apos;s library does not have.</numerusform>
            <numerusform>The computer&apos;s copy of this library lists %Ln tracks that the player&apos;s library does not have.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It lists %Ln tracks that the player&apos;s library does not have.</source>
        <translation>
            <numerusform>It lists %Ln track that the player&apos;s library does not have.</numerusform>
            <numerusform>It lists %Ln tracks that the player&apos;s library does not have.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The computer&apos;s copy of this library lists %Ln of the deleted tracks; syncing will bring them back without their files. Delete them in the desktop music application too.</source>
        <translation>
            <numerusform>The computer&apos;s copy of this library lists %Ln of the deleted tracks; syncing will bring it back without its file. Delete it in the desktop music application too.</numerusform>
            <numerusform>The computer&apos;s copy of this library lists %Ln of the deleted tracks; syncing will bring them back without their files. Delete them in the desktop music application too.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LibraryCheck</name>
    <message numerus="yes">
        <source>%1 and %Ln more</source>
        <translation>
            <numerusform>%1 and %Ln more</numerusform>
            <numerusform>%1 and %Ln more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlayerFileCheck</name>
    <message numerus="yes">
        <source>%Ln files (%1) on the player belong to no track</source>
        <translation>
            <numerusform>%Ln file (%1) on the player belongs to no track</numerusform>
            <numerusform>%Ln files (%1) on the player belong to no track</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReviewRows</name>
    <message numerus="yes">
        <source>%n stars</source>
        <translation>
            <numerusform>%n star</numerusform>
            <numerusform>%n stars</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln tracks checked</source>
        <translation>
            <numerusform>%1 of %Ln track checked</numerusform>
            <numerusform>%1 of %Ln tracks checked</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln groups</source>
        <translation>
            <numerusform>%Ln group</numerusform>
            <numerusform>%Ln groups</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln songs would lose every copy</source>
        <translation>
            <numerusform>%Ln song would lose every copy</numerusform>
            <numerusform>%Ln songs would lose every copy</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TextReport</name>
    <message numerus="yes">
        <source>Matching on %1; %n tracks loaded.</source>
        <translation>
            <numerusform>Matching on %1; %n track loaded.</numerusform>
            <numerusform>Matching on %1; %n tracks loaded.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 (%2 bytes)</source>
        <translation>
            <numerusform>%1 (%2 byte)</numerusform>
            <numerusform>%1 (%2 bytes)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Desktop copy of the library: %Ln tracks.</source>
        <translation>
            <numerusform>Desktop copy of the library: %Ln track.</numerusform>
            <numerusform>Desktop copy of the library: %Ln tracks.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UndoCommand</name>
    <message numerus="yes">
        <source>%n tracks come back without its file and will show as lost.</source>
        <translation>
            <numerusform>%n track comes back without its file and will show as lost.</numerusform>
            <numerusform>%n tracks come back without its file and will show as lost.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UnlistedFilesCommand</name>
    <message numerus="yes">
        <source>… and %Ln more</source>
        <translation>
            <numerusform>… and %Ln more</numerusform>
            <numerusform>… and %Ln more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln files were removed (%2). Kept:</source>
        <translation>
            <numerusform>%1 of %Ln file were removed (%2). Kept:</numerusform>
            <numerusform>%1 of %Ln files were removed (%2). Kept:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UnlistedFilesLine</name>
    <message numerus="yes">
        <source>Remove %Ln files (%1) that belong to no track from the player?</source>
        <translation>
            <numerusform>Remove %Ln file (%1) that belongs to no track from the player?</numerusform>
            <numerusform>Remove %Ln files (%1) that belong to no track from the player?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>sorrel::LibraryBanner</name>
    <message numerus="yes">
        <source>No duplicates among %Ln tracks.</source>
        <translation>
            <numerusform>No duplicates among %Ln track.</numerusform>
            <numerusform>No duplicates among %Ln tracks.</numerusform>
        </translation>
    </message>
</context>
</TS>
