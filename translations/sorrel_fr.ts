<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>BackupCommands</name>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln fichier</numerusform>
            <numerusform>%Ln fichiers</numerusform>
        </translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>n.d.</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>illisible</translation>
    </message>
    <message>
        <source>undone</source>
        <translation>annulée</translation>
    </message>
    <message>
        <source>can be undone</source>
        <translation>peut être annulée</translation>
    </message>
    <message>
        <source>nothing to undo</source>
        <translation>rien à annuler</translation>
    </message>
    <message>
        <source>deletion did not finish</source>
        <translation>suppression inachevée</translation>
    </message>
    <message>
        <source>library changed since</source>
        <translation>bibliothèque modifiée depuis</translation>
    </message>
    <message>
        <source>cannot be undone</source>
        <translation>ne peut pas être annulée</translation>
    </message>
    <message>
        <source>databases only</source>
        <translation>bases de données seules</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>files and their size</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>avertissement : %1</translation>
    </message>
    <message>
        <source>Player: %1 at %2</source>
        <translation>Baladeur : %1 dans %2</translation>
    </message>
    <message>
        <source>Backups in %1</source>
        <translation>Sauvegardes dans %1</translation>
    </message>
    <message>
        <source>No backups: no deletion from this player has been backed up.</source>
        <translation>Aucune sauvegarde : aucune suppression sur ce baladeur n’a été sauvegardée.</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>DATE</translation>
    </message>
    <message>
        <source>KEPT</source>
        <translation>CONSERVÉ</translation>
    </message>
    <message>
        <source>STATE</source>
        <translation>ÉTAT</translation>
    </message>
    <message>
        <source>no backup %1 of this player; &apos;sorrel-cli backups %2&apos; lists them</source>
        <translation>aucune sauvegarde %1 de ce baladeur ; « sorrel-cli backups %2 » les énumère</translation>
    </message>
    <message>
        <source>no deletion to undo: there is no backup of this player in %1</source>
        <translation>aucune suppression à annuler : il n’y a aucune sauvegarde de ce baladeur dans %1</translation>
    </message>
    <message>
        <source>%1 (--force undoes it all the same)</source>
        <translation>%1 (--force l’annule quand même)</translation>
    </message>
    <message>
        <source>Nothing to undo: %1.</source>
        <translation>Rien à annuler : %1.</translation>
    </message>
    <message numerus="yes">
        <source>this backup holds no audio files: only the databases are put back, and %n tracks come back without a file</source>
        <translation>
            <numerusform>cette sauvegarde ne contient aucun fichier audio : seules les bases de données sont remises en place, et %n morceau revient sans fichier</numerusform>
            <numerusform>cette sauvegarde ne contient aucun fichier audio : seules les bases de données sont remises en place, et %n morceaux reviennent sans fichier</numerusform>
        </translation>
    </message>
    <message>
        <source>TITLE</source>
        <translation>TITRE</translation>
    </message>
    <message>
        <source>ARTIST</source>
        <translation>ARTISTE</translation>
    </message>
    <message>
        <source>ALBUM</source>
        <translation>ALBUM</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>TAILLE</translation>
    </message>
    <message>
        <source>LOCATION</source>
        <translation>EMPLACEMENT</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>two databases</comment>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>files and their size</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1, and %2</source>
        <comment>the databases, and the files</comment>
        <translation>%1, ainsi que %2</translation>
    </message>
    <message numerus="yes">
        <source>Would put back %n tracks:</source>
        <translation>
            <numerusform>Remettrait %n morceau :</numerusform>
            <numerusform>Remettrait %n morceaux :</numerusform>
        </translation>
    </message>
    <message>
        <source>Would restore %1.</source>
        <translation>Restaurerait %1.</translation>
    </message>
    <message>
        <source>Nothing was changed; run again with --yes to undo the deletion.</source>
        <translation>Rien n’a été modifié ; relancez avec --yes pour annuler la suppression.</translation>
    </message>
    <message>
        <source>the undo stopped part-way: run it again to finish it</source>
        <translation>l’annulation s’est arrêtée en cours de route : relancez-la pour la terminer</translation>
    </message>
    <message>
        <source>Nothing to undo: the player is as it was before this deletion.</source>
        <translation>Rien à annuler : le baladeur est tel qu’avant cette suppression.</translation>
    </message>
    <message numerus="yes">
        <source>Put back %n tracks:</source>
        <translation>
            <numerusform>%n morceau remis :</numerusform>
            <numerusform>%n morceaux remis :</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored %n of the player&apos;s databases and %1.</source>
        <translation>
            <numerusform>%n base de données du baladeur et %1 restaurés.</numerusform>
            <numerusform>%n bases de données du baladeur et %1 restaurés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln tracks</source>
        <translation>
            <numerusform>%Ln morceau</numerusform>
            <numerusform>%Ln morceaux</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>tracks and files</comment>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>undo stopped part-way</source>
        <translation>annulation interrompue</translation>
    </message>
    <message>
        <source>REMOVED</source>
        <translation>RETIRÉ</translation>
    </message>
    <message numerus="yes">
        <source>Backup: %1, made %2 when %3 were removed</source>
        <translation>
            <numerusform>Sauvegarde : %1, faite le %2 lorsque %3 a été retiré</numerusform>
            <numerusform>Sauvegarde : %1, faite le %2 lorsque %3 ont été retirés</numerusform>
        </translation>
    </message>
    <message>
        <source>Finished the undo that had stopped: the player is as it was before this deletion.</source>
        <translation>L’annulation interrompue est terminée : le baladeur est tel qu’avant cette suppression.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>missing command</source>
        <translation>commande manquante</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>option inconnue « %1 »</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>commande inconnue « %1 »</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argument inattendu « %1 »</translation>
    </message>
    <message>
        <source>--backup needs an ID</source>
        <translation>--backup demande un identifiant</translation>
    </message>
    <message>
        <source>missing FOLDER</source>
        <translation>DOSSIER manquant</translation>
    </message>
    <message>
        <source>FOLDER is empty</source>
        <translation>DOSSIER est vide</translation>
    </message>
    <message>
        <source>--unlisted reports as text only; leave out --json</source>
        <translation>--unlisted ne produit qu’un rapport texte ; retirez --json</translation>
    </message>
    <message>
        <source>--keep needs plays, quality or rating</source>
        <translation>--keep attend plays, quality ou rating</translation>
    </message>
    <message>
        <source>--keep takes plays, quality or rating, not &apos;%1&apos;</source>
        <translation>--keep accepte plays, quality ou rating, pas « %1 »</translation>
    </message>
</context>
<context>
    <name>Companion</name>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n fichier</numerusform>
            <numerusform>%n fichiers</numerusform>
        </translation>
    </message>
    <message>
        <source>cancelled; nothing was changed</source>
        <translation>annulé ; rien n’a été modifié</translation>
    </message>
    <message>
        <source>cannot remove unlisted files: the file locations in %1 cannot be read</source>
        <translation>impossible de supprimer les fichiers non répertoriés : les emplacements des fichiers dans %1 sont illisibles</translation>
    </message>
    <message>
        <source>cannot look for unlisted files: the music folder %1/iPod_Control/Music cannot be read (%2)</source>
        <translation>impossible de chercher les fichiers non répertoriés : le dossier de musique %1/iPod_Control/Music est illisible (%2)</translation>
    </message>
    <message>
        <source>No unlisted file to be removed.</source>
        <translation>Aucun fichier non répertorié à supprimer.</translation>
    </message>
    <message numerus="yes">
        <source>Would remove %n files:</source>
        <translation>
            <numerusform>Supprimerait %n fichier :</numerusform>
            <numerusform>Supprimerait %n fichiers :</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files would be removed, freeing %1.</source>
        <translation>
            <numerusform>%n fichier serait supprimé, libérant %1.</numerusform>
            <numerusform>%n fichiers seraient supprimés, libérant %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was changed; run again with --yes to remove them.</source>
        <translation>Rien n’a été modifié ; relancez avec --yes pour les supprimer.</translation>
    </message>
    <message numerus="yes">
        <source>Removed %n files:</source>
        <translation>
            <numerusform>%n fichier supprimé :</numerusform>
            <numerusform>%n fichiers supprimés :</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Kept %n files:</source>
        <translation>
            <numerusform>%n fichier conservé :</numerusform>
            <numerusform>%n fichiers conservés :</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Removed %n files, freed %1.</source>
        <translation>
            <numerusform>%n fichier supprimé, %1 libérés.</numerusform>
            <numerusform>%n fichiers supprimés, %1 libérés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files could not be removed</source>
        <translation>
            <numerusform>%1 fichier sur %n n’a pas pu être supprimé</numerusform>
            <numerusform>%1 fichiers sur %n n’ont pas pu être supprimés</numerusform>
        </translation>
    </message>
    <message>
        <source>No checked track to be deleted.</source>
        <translation>Aucun morceau coché à supprimer.</translation>
    </message>
    <message>
        <source>would keep the file of track %1, %2: %3</source>
        <translation>conserverait le fichier du morceau %1, %2 : %3</translation>
    </message>
    <message numerus="yes">
        <source>Would delete %n tracks:</source>
        <translation>
            <numerusform>Supprimerait %n morceau :</numerusform>
            <numerusform>Supprimerait %n morceaux :</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tracks would be deleted, freeing %1.</source>
        <translation>
            <numerusform>%n morceau serait supprimé, libérant %1.</numerusform>
            <numerusform>%n morceaux seraient supprimés, libérant %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was changed; run again with --yes to delete them.</source>
        <translation>Rien n’a été modifié ; relancez avec --yes pour les supprimer.</translation>
    </message>
    <message>
        <source>kept the file of track %1, %2: %3</source>
        <translation>fichier du morceau %1 conservé, %2 : %3</translation>
    </message>
    <message>
        <source>kept the file of track %1, %2: %3 (%4)</source>
        <translation>fichier du morceau %1 conservé, %2 : %3 (%4)</translation>
    </message>
    <message numerus="yes">
        <source>Deleted %n tracks:</source>
        <translation>
            <numerusform>%n morceau supprimé :</numerusform>
            <numerusform>%n morceaux supprimés :</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deleted %n tracks, freed %1 in %2.</source>
        <translation>
            <numerusform>%n morceau supprimé, %1 libérés dans %2.</numerusform>
            <numerusform>%n morceaux supprimés, %1 libérés dans %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deleted %n tracks, freed %1 in %2; kept %3.</source>
        <translation>
            <numerusform>%n morceau supprimé, %1 libérés dans %2 ; conservation de %3.</numerusform>
            <numerusform>%n morceaux supprimés, %1 libérés dans %2 ; conservation de %3.</numerusform>
        </translation>
    </message>
    <message>
        <source>could not verify the deletion: the player&apos;s library cannot be read again at %1</source>
        <translation>impossible de vérifier la suppression : la bibliothèque du baladeur dans %1 ne peut pas être relue</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n tracks are still on the player</source>
        <translation>
            <numerusform>%1 morceau sur %n est encore sur le baladeur</numerusform>
            <numerusform>%1 morceaux sur %n sont encore sur le baladeur</numerusform>
        </translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>avertissement : %1</translation>
    </message>
</context>
<context>
    <name>ConsoleProgress</name>
    <message>
        <source>Canceling...</source>
        <translation>Annulation…</translation>
    </message>
</context>
<context>
    <name>DeletionReport</name>
    <message numerus="yes">
        <source>the kept copy took the place of %n deleted copies in %1</source>
        <translation>
            <numerusform>la copie conservée a pris la place de %n copie supprimée dans %1</numerusform>
            <numerusform>la copie conservée a pris la place de %n copies supprimées dans %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n playlists</source>
        <translation>
            <numerusform>%n liste de lecture</numerusform>
            <numerusform>%n listes de lecture</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeviceProbe</name>
    <message>
        <source>cannot read the player&apos;s library: %1 is not a file</source>
        <translation>impossible de lire la bibliothèque du baladeur : %1 n’est pas un fichier</translation>
    </message>
    <message>
        <source>cannot read the player&apos;s library: %1</source>
        <translation>impossible de lire la bibliothèque du baladeur : %1</translation>
    </message>
    <message>
        <source>cannot read the play counts in %1; every copy counts as never played</source>
        <translation>impossible de lire les nombres de lectures dans %1 ; chaque copie compte comme jamais écoutée</translation>
    </message>
    <message>
        <source>cannot read the file locations in %1; no track has a file</source>
        <translation>impossible de lire les emplacements des fichiers dans %1 ; aucun morceau n’a de fichier</translation>
    </message>
    <message>
        <source>cannot delete: the play counts in %1 cannot be read</source>
        <translation>suppression impossible : les nombres de lectures dans %1 sont illisibles</translation>
    </message>
    <message>
        <source>cannot delete: the file locations in %1 cannot be read</source>
        <translation>suppression impossible : les emplacements des fichiers dans %1 sont illisibles</translation>
    </message>
    <message>
        <source>cannot delete: %1 cannot be written</source>
        <translation>suppression impossible : %1 n’est pas accessible en écriture</translation>
    </message>
</context>
<context>
    <name>FileKeptReason</name>
    <message>
        <source>outside the music folder</source>
        <translation>hors du dossier de musique</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>shared with a track that stays</source>
        <translation>partagé avec un morceau qui reste</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>manquant</translation>
    </message>
    <message>
        <source>could not be removed</source>
        <translation>n’a pas pu être supprimé</translation>
    </message>
    <message>
        <source>its track was not deleted</source>
        <translation>son morceau n’a pas été supprimé</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>conservé</translation>
    </message>
</context>
<context>
    <name>PlayerFileCheck</name>
    <message numerus="yes">
        <source>%Ln files (%1) on the player belong to no track</source>
        <translation>
            <numerusform>%Ln fichier (%1) du baladeur n’appartient à aucun morceau</numerusform>
            <numerusform>%Ln fichiers (%1) du baladeur n’appartiennent à aucun morceau</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Loading iPod tracks...</source>
        <translation>Chargement des morceaux de l’iPod…</translation>
    </message>
    <message>
        <source>Waiting for another program to release the player&apos;s library…</source>
        <translation>En attente qu’un autre programme libère la bibliothèque du baladeur…</translation>
    </message>
    <message>
        <source>Deleting checked tracks...</source>
        <translation>Suppression des morceaux cochés…</translation>
    </message>
    <message>
        <source>Removing files...</source>
        <translation>Suppression des fichiers…</translation>
    </message>
    <message>
        <source>Removing unlisted files...</source>
        <translation>Suppression des fichiers non répertoriés…</translation>
    </message>
    <message>
        <source>Finding duplicates and losts...</source>
        <translation>Recherche des doublons et des morceaux perdus…</translation>
    </message>
    <message>
        <source>Sorting duplicates...</source>
        <translation>Tri des doublons…</translation>
    </message>
    <message>
        <source>Checking tracks should be deleted....</source>
        <translation>Marquage des morceaux à supprimer…</translation>
    </message>
    <message>
        <source>  Finding duplicated and lost tracks...</source>
        <translation>  Recherche des morceaux en double et perdus…</translation>
    </message>
    <message>
        <source>Backing up the player&apos;s library...</source>
        <translation>Sauvegarde de la bibliothèque du baladeur…</translation>
    </message>
    <message>
        <source>Undoing the deletion...</source>
        <translation>Annulation de la suppression…</translation>
    </message>
</context>
<context>
    <name>TextReport</name>
    <message>
        <source>MARK</source>
        <translation>MARQUE</translation>
    </message>
    <message>
        <source>TITLE</source>
        <translation>TITRE</translation>
    </message>
    <message>
        <source>ARTIST</source>
        <translation>ARTISTE</translation>
    </message>
    <message>
        <source>ALBUM</source>
        <translation>ALBUM</translation>
    </message>
    <message>
        <source>EXT</source>
        <translation>EXT</translation>
    </message>
    <message>
        <source>PLAYS</source>
        <translation>LECTURES</translation>
    </message>
    <message>
        <source>ADDED</source>
        <translation>AJOUTÉ</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>TAILLE</translation>
    </message>
    <message>
        <source>LOCATION</source>
        <translation>EMPLACEMENT</translation>
    </message>
    <message>
        <source>lost</source>
        <translation>perdu</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>supprimer</translation>
    </message>
    <message>
        <source>keep</source>
        <translation>conserver</translation>
    </message>
    <message>
        <source>title</source>
        <translation>titre</translation>
    </message>
    <message>
        <source>artist</source>
        <translation>artiste</translation>
    </message>
    <message>
        <source>album</source>
        <translation>album</translation>
    </message>
    <message>
        <source>file extension</source>
        <translation>extension de fichier</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>the last of a list</comment>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>within a list</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, ignoring case, spacing and punctuation</source>
        <translation>%1, sans tenir compte de la casse, des espaces ni de la ponctuation</translation>
    </message>
    <message>
        <source>%1, with the same length (within 2 s)</source>
        <translation>%1, de même durée (à 2 s près)</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(sans nom)</translation>
    </message>
    <message>
        <source>Player: %1 at %2</source>
        <translation>Baladeur : %1 dans %2</translation>
    </message>
    <message numerus="yes">
        <source>Matching on %1; %n tracks loaded.</source>
        <translation>
            <numerusform>Comparaison sur %1 ; %n morceau chargé.</numerusform>
            <numerusform>Comparaison sur %1 ; %n morceaux chargés.</numerusform>
        </translation>
    </message>
    <message>
        <source>Lost tracks, whose files are gone:</source>
        <translation>Morceaux perdus, dont les fichiers ont disparu :</translation>
    </message>
    <message>
        <source>The music folder %1/iPod_Control/Music could not be read (%2): no file was checked.</source>
        <translation>Le dossier de musique %1/iPod_Control/Music n’a pas pu être lu (%2) : aucun fichier n’a été vérifié.</translation>
    </message>
    <message>
        <source>PATH</source>
        <translation>CHEMIN</translation>
    </message>
    <message>
        <source>Unlisted files, which no track names:</source>
        <translation>Fichiers non répertoriés, qu’aucun morceau ne désigne :</translation>
    </message>
    <message>
        <source>WHY</source>
        <translation>RAISON</translation>
    </message>
    <message>
        <source>Left alone:</source>
        <translation>Laissés tels quels :</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a reason and its detail</comment>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>%1 duplicates, %2 losts found.</source>
        <translation>Doublons : %1, morceaux perdus : %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%2 bytes)</source>
        <translation>
            <numerusform>%1 (%2 octet)</numerusform>
            <numerusform>%1 (%2 octets)</numerusform>
        </translation>
    </message>
    <message>
        <source>the sound alone, copies of about the same length</source>
        <translation>le son seul, copies d’à peu près la même durée</translation>
    </message>
    <message>
        <source>%1, sounding the same</source>
        <translation>%1, au même son</translation>
    </message>
    <message>
        <source>%1, keeping the best sounding copy</source>
        <translation>%1, en conservant la copie au meilleur son</translation>
    </message>
    <message>
        <source>%1, keeping the highest rated copy</source>
        <translation>%1, en conservant la copie la mieux notée</translation>
    </message>
    <message>
        <source>No computer&apos;s copy of this library (iTunesCDB or iTunesDB) is on the player.</source>
        <translation>Aucune copie de cette bibliothèque venant de l’ordinateur (iTunesCDB ou iTunesDB) ne se trouve sur le baladeur.</translation>
    </message>
    <message>
        <source>The comparison of sound was cancelled: the groups are those of the names.</source>
        <translation>La comparaison du son a été annulée : les groupes sont ceux des noms.</translation>
    </message>
    <message>
        <source>Copies whose sound could not be compared, left in their groups:</source>
        <translation>Copies dont le son n’a pas pu être comparé, laissées dans leurs groupes :</translation>
    </message>
    <message numerus="yes">
        <source>Desktop copy of the library: %Ln tracks.</source>
        <translation>
            <numerusform>Copie de la bibliothèque de l’ordinateur : %Ln morceau.</numerusform>
            <numerusform>Copie de la bibliothèque de l’ordinateur : %Ln morceaux.</numerusform>
        </translation>
    </message>
</context>
</TS>
