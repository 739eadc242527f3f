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
</TS>
