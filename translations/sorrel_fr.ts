<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ActivityWindow</name>
    <message>
        <source>Sorrel</source>
        <translation>Sorrel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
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
    <name>CellText</name>
    <message>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 Go</translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation>%1 To</translation>
    </message>
    <message numerus="yes">
        <source>%Ln bytes</source>
        <translation>
            <numerusform>%Ln octet</numerusform>
            <numerusform>%Ln octets</numerusform>
        </translation>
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
    <message>
        <source>Usage:</source>
        <translation>Utilisation :</translation>
    </message>
    <message>
        <source>Finds duplicate tracks on a player mounted in disk mode, or in a folder that holds
a copy of its files, and removes all copies but one of each.</source>
        <translation>Trouve les morceaux en double sur un baladeur monté en mode disque, ou dans un
dossier qui contient une copie de ses fichiers, et retire toutes les copies
sauf une de chacun.</translation>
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
        <translation>Commandes :
  scan    liste chaque groupe de doublons, chaque copie marquée conserver ou
          supprimer, les morceaux perdus (dont les fichiers ont disparu) et les
          fichiers non répertoriés (qu’aucun morceau ne désigne) ; lit le
          baladeur et n’y écrit jamais
  clean   liste les copies marquées supprimer et la place que leurs fichiers
          occupent sur le baladeur ; avec --yes, les supprime de la bibliothèque
          du baladeur en une transaction, retire ensuite leurs fichiers audio et
          rend compte du résultat ; une sauvegarde des bases de données et des
          fichiers est d’abord conservée sur cet ordinateur
  backups liste les sauvegardes des suppressions du baladeur, la plus récente
          en premier
  undo    montre ce que l’annulation de la dernière suppression (ou de la
          sauvegarde ID) remettrait en place ; avec --yes, remet en place les
          bases de données et les fichiers retirés
  eject   écrit ce qui est en cache pour le baladeur, le démonte et l’éteint,
          pour qu’il puisse être débranché</translation>
    </message>
    <message>
        <source>Two tracks are duplicates when their titles are equal and, as chosen, their
artists, albums and file extensions too; with --length, their lengths must
also be close; with --sound, their audio must also sound the same; with
--sound-only, tracks are grouped by their audio alone, whatever their names.
The copy kept is the one played most, among equals the one added first;
--keep chooses another rule, with those two as its tie-breakers.</source>
        <translation>Deux morceaux sont des doublons quand leurs titres sont égaux et, selon le choix,
leurs artistes, albums et extensions de fichier aussi ; avec --length, leurs
durées doivent aussi être proches ; avec --sound, leur son doit aussi être le
même ; avec --sound-only, les morceaux sont groupés d’après leur son seul, quels
que soient leurs noms. La copie conservée est la plus écoutée, à égalité la
première ajoutée ; --keep choisit une autre règle, départagée par ces deux-là.</translation>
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
        <translation>Options :
  --artist, --no-artist   comparer l’artiste, ou non
  --album, --no-album     comparer l’album, ou non
  --ext, --no-ext         comparer l’extension de fichier, ou non
  --loose, --exact        ignorer la casse, les accents, les espaces, la
                          ponctuation et les mentions de version comme
                          &quot;(Remastered)&quot; ou &quot;(feat. ...)&quot; dans les noms, ou
                          les comparer exactement
  --length, --no-length   les copies doivent avoir la même durée à 2 secondes
                          près, ou la durée ne compte pas
  --keep plays|quality|rating
                          la copie à conserver : la plus écoutée, celle au
                          meilleur son (sans perte, puis débit, puis
                          fréquence d’échantillonnage) ou la mieux notée
  --sound, --no-sound     comparer le son des copies et séparer celles qui
                          diffèrent, ou non
  --sound-only            grouper les morceaux d’après leur son seul, quels
                          que soient leurs noms (copies d’à peu près la même
                          durée seulement)
                          (elles ne valent que pour cette exécution ; sans
                          elles, les critères choisis en dernier dans Sorrel
                          s’appliquent)
  --json                  écrire un document JSON au lieu du rapport texte
  --unlisted              clean : les fichiers non répertoriés au lieu des
                          morceaux
  --yes                   clean : supprimer vraiment ; undo : remettre vraiment
  --no-keep-files         clean : sauvegarder seulement les bases de données,
                          pas les fichiers
  --backup ID             undo : la sauvegarde à utiliser, telle que backups
                          l’énumère
  --force                 undo : continuer bien que la bibliothèque du baladeur
                          ait changé depuis la suppression (ces changements
                          sont perdus)
  -h, --help              afficher cette aide et quitter
  -V, --version           afficher la version et quitter</translation>
    </message>
    <message>
        <source>Only regular files inside iPod_Control/Music are ever removed. Ctrl-C, SIGTERM
and SIGHUP before the commit undo the deletion; after it the files are removed.</source>
        <translation>Seuls des fichiers ordinaires dans iPod_Control/Music sont jamais retirés.
Ctrl-C, SIGTERM et SIGHUP avant la validation annulent la suppression ; après
elle, les fichiers sont retirés.</translation>
    </message>
    <message>
        <source>Exit status: 0 done (eject: the player can be unplugged), 1 error (nothing was
written: no player, a damaged library, or one that another program kept
locked for 10 s; eject: the player is still mounted; undo: refused), 2 bad
command line, 3 deletion done but not verified, or tracks left on the player,
or undo incomplete, 130 cancelled (nothing was written).</source>
        <translation>Code de sortie : 0 terminé (eject : le baladeur peut être débranché), 1 erreur
(rien n’a été écrit : aucun baladeur, une bibliothèque endommagée, ou une
bibliothèque qu’un autre programme a gardée verrouillée 10 s ; eject : le
baladeur est toujours monté ; undo : refusé), 2 ligne de commande incorrecte,
3 suppression faite mais non vérifiée, ou morceaux restés sur le baladeur, ou
annulation incomplète, 130 annulé (rien n’a été écrit).</translation>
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
    <name>DeletionBar</name>
    <message numerus="yes">
        <source>%Ln files stayed on the player.</source>
        <translation>
            <numerusform>%Ln fichier est resté sur le baladeur.</numerusform>
            <numerusform>%Ln fichiers sont restés sur le baladeur.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln tracks had no file.</source>
        <translation>
            <numerusform>%Ln morceau n’avait pas de fichier.</numerusform>
            <numerusform>%Ln morceaux n’avaient pas de fichier.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files had gone.</source>
        <translation>
            <numerusform>%Ln fichier avait déjà disparu.</numerusform>
            <numerusform>%Ln fichiers avaient déjà disparu.</numerusform>
        </translation>
    </message>
    <message>
        <source>The deletion was cancelled; nothing was deleted.</source>
        <translation>La suppression a été annulée ; rien n’a été supprimé.</translation>
    </message>
    <message>
        <source>Nothing was deleted: %1</source>
        <translation>Rien n’a été supprimé : %1</translation>
    </message>
    <message numerus="yes">
        <source>Deleted %Ln tracks and freed %1.</source>
        <translation>
            <numerusform>%Ln morceau supprimé et %1 libérés.</numerusform>
            <numerusform>%Ln morceaux supprimés et %1 libérés.</numerusform>
        </translation>
    </message>
    <message>
        <source>The removal was cancelled; no file was removed.</source>
        <translation>Le retrait a été annulé ; aucun fichier n’a été retiré.</translation>
    </message>
    <message>
        <source>No file was removed: %1</source>
        <translation>Aucun fichier n’a été retiré : %1</translation>
    </message>
    <message numerus="yes">
        <source>Removed %Ln files that belonged to no track and freed %1.</source>
        <translation>
            <numerusform>%Ln fichier qui n’appartenait à aucun morceau retiré et %1 libérés.</numerusform>
            <numerusform>%Ln fichiers qui n’appartenaient à aucun morceau retirés et %1 libérés.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a file and why it stayed</comment>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>track %1</source>
        <translation>morceau %1</translation>
    </message>
</context>
<context>
    <name>DeletionDetails</name>
    <message>
        <source>track %1</source>
        <translation>morceau %1</translation>
    </message>
    <message>
        <source>had no file</source>
        <translation>n’avait pas de fichier</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a reason and its detail</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Supprimés</translation>
    </message>
    <message>
        <source>Title	Artist	Album	Size</source>
        <translation>Titre	Artiste	Album	Taille</translation>
    </message>
    <message>
        <source>Stayed on the player</source>
        <translation>Restés sur le baladeur</translation>
    </message>
    <message>
        <source>File	Why</source>
        <translation>Fichier	Raison</translation>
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
    <name>DeletionUndo</name>
    <message>
        <source>the backup %1 cannot be used: %2</source>
        <translation>la sauvegarde %1 est inutilisable : %2</translation>
    </message>
    <message>
        <source>this backup belongs to another player (%1)</source>
        <translation>cette sauvegarde appartient à un autre baladeur (%1)</translation>
    </message>
    <message>
        <source>cannot read the player&apos;s %1</source>
        <translation>impossible de lire le fichier %1 du baladeur</translation>
    </message>
    <message>
        <source>the backup %1 is damaged: its copy of %2 has changed</source>
        <translation>la sauvegarde %1 est endommagée : sa copie de %2 a changé</translation>
    </message>
    <message>
        <source>the backup %1 is damaged: its copy of %2 cannot be read (%3)</source>
        <translation>la sauvegarde %1 est endommagée : sa copie de %2 est illisible (%3)</translation>
    </message>
    <message>
        <source>the backup %1 is damaged: %2</source>
        <translation>la sauvegarde %1 est endommagée : %2</translation>
    </message>
    <message>
        <source>the file of track %1 cannot be put back: &quot;%2&quot; on the player is %3</source>
        <translation>le fichier du morceau %1 ne peut pas être remis : « %2 » sur le baladeur est %3</translation>
    </message>
    <message>
        <source>the player is as it was before this deletion; there is nothing to undo</source>
        <translation>le baladeur est tel qu’avant cette suppression ; il n’y a rien à annuler</translation>
    </message>
    <message>
        <source>this deletion has been undone already</source>
        <translation>cette suppression a déjà été annulée</translation>
    </message>
    <message>
        <source>the deletion that made this backup did not finish, so Sorrel cannot tell whether anything else has changed the player&apos;s library since</source>
        <translation>la suppression qui a fait cette sauvegarde ne s’est pas achevée, Sorrel ne peut donc pas savoir si autre chose a modifié la bibliothèque du baladeur depuis</translation>
    </message>
    <message>
        <source>%1; this backup was made by an older version and records no identity of its player, so it is used only on a library exactly as its deletion left it</source>
        <translation>%1 ; cette sauvegarde a été faite par une version plus ancienne et n’enregistre pas l’identité de son baladeur, elle ne sert donc que sur une bibliothèque exactement telle que sa suppression l’a laissée</translation>
    </message>
    <message numerus="yes">
        <source>this backup holds no audio files: only the databases can be put back, and %n tracks will come back without a file</source>
        <translation>
            <numerusform>cette sauvegarde ne contient aucun fichier audio : seules les bases de données peuvent être remises, et %n morceau reviendra sans fichier</numerusform>
            <numerusform>cette sauvegarde ne contient aucun fichier audio : seules les bases de données peuvent être remises, et %n morceaux reviendront sans fichier</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot record the undo&apos;s progress in the backup: %1</source>
        <translation>impossible d’enregistrer l’avancement de l’annulation dans la sauvegarde : %1</translation>
    </message>
    <message>
        <source>this backup holds no audio files; undoing it restores only the databases, and only when you agree to that</source>
        <translation>cette sauvegarde ne contient aucun fichier audio ; l’annuler ne restaure que les bases de données, et seulement si vous l’acceptez</translation>
    </message>
    <message>
        <source>the player&apos;s %1 is in use by another program (it has a journal or log beside it)</source>
        <translation>le fichier %1 du baladeur est utilisé par un autre programme (un journal se trouve à côté)</translation>
    </message>
    <message>
        <source>%1; the undo stopped part-way: %2</source>
        <translation>%1 ; l’annulation s’est arrêtée en cours de route : %2</translation>
    </message>
    <message>
        <source>stopped before anything was written</source>
        <translation>arrêtée avant que rien ne soit écrit</translation>
    </message>
    <message>
        <source>cancelled before the player&apos;s library was changed</source>
        <translation>annulée avant que la bibliothèque du baladeur ne soit modifiée</translation>
    </message>
    <message>
        <source>cancelled; the player&apos;s library was not changed</source>
        <translation>annulée ; la bibliothèque du baladeur n’a pas été modifiée</translation>
    </message>
    <message>
        <source>stopped while putting files back</source>
        <translation>arrêtée pendant la remise en place des fichiers</translation>
    </message>
    <message>
        <source>stopped after the files were put back</source>
        <translation>arrêtée après la remise en place des fichiers</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>annulée</translation>
    </message>
    <message>
        <source>stopped while putting the databases back</source>
        <translation>arrêtée pendant la remise en place des bases de données</translation>
    </message>
    <message>
        <source>stopped before the backup was marked as undone</source>
        <translation>arrêtée avant que la sauvegarde ne soit marquée comme annulée</translation>
    </message>
    <message>
        <source>the player&apos;s library has changed since this deletion; undoing it would lose those changes</source>
        <translation>la bibliothèque du baladeur a changé depuis cette suppression ; l’annuler perdrait ces changements</translation>
    </message>
    <message>
        <source>run it again to finish it</source>
        <translation>relancez-la pour la terminer</translation>
    </message>
</context>
<context>
    <name>DesktopCopyLine</name>
    <message>
        <source>The computer&apos;s copy of this library could not be read.</source>
        <translation>La copie de cette bibliothèque sur l’ordinateur n’a pas pu être lue.</translation>
    </message>
    <message numerus="yes">
        <source>The computer&apos;s copy of this library lists %Ln of the checked tracks; syncing will bring them back without their files.</source>
        <translation>
            <numerusform>La copie de cette bibliothèque sur l’ordinateur énumère %Ln des morceaux cochés ; la synchronisation le fera revenir sans son fichier.</numerusform>
            <numerusform>La copie de cette bibliothèque sur l’ordinateur énumère %Ln des morceaux cochés ; la synchronisation les fera revenir sans leurs fichiers.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The computer&apos;s copy of this library lists %Ln tracks that the player&apos;s library does not have.</source>
        <translation>
            <numerusform>La copie de cette bibliothèque sur l’ordinateur énumère %Ln morceau que la bibliothèque du baladeur n’a pas.</numerusform>
            <numerusform>La copie de cette bibliothèque sur l’ordinateur énumère %Ln morceaux que la bibliothèque du baladeur n’a pas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It lists %Ln tracks that the player&apos;s library does not have.</source>
        <translation>
            <numerusform>Elle énumère %Ln morceau que la bibliothèque du baladeur n’a pas.</numerusform>
            <numerusform>Elle énumère %Ln morceaux que la bibliothèque du baladeur n’a pas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The computer&apos;s copy of this library lists %Ln of the deleted tracks; syncing will bring them back without their files. Delete them in the desktop music application too.</source>
        <translation>
            <numerusform>La copie de cette bibliothèque sur l’ordinateur énumère %Ln des morceaux supprimés ; la synchronisation le fera revenir sans son fichier. Supprimez-le aussi dans l’application musicale de l’ordinateur.</numerusform>
            <numerusform>La copie de cette bibliothèque sur l’ordinateur énumère %Ln des morceaux supprimés ; la synchronisation les fera revenir sans leurs fichiers. Supprimez-les aussi dans l’application musicale de l’ordinateur.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DesktopFiles</name>
    <message>
        <source>The track could not be played: this desktop has no program set to open its file.</source>
        <translation>Le morceau n’a pas pu être lu : ce bureau n’a aucun programme réglé pour ouvrir son fichier.</translation>
    </message>
    <message>
        <source>The file manager could not show the track&apos;s file.</source>
        <translation>Le gestionnaire de fichiers n’a pas pu montrer le fichier du morceau.</translation>
    </message>
    <message>
        <source>The track&apos;s folder could not be opened: this desktop has no program set to open folders.</source>
        <translation>Le dossier du morceau n’a pas pu être ouvert : ce bureau n’a aucun programme réglé pour ouvrir les dossiers.</translation>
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
    <name>DuplicateSearch</name>
    <message>
        <source>%1 duplicates, %2 losts found.</source>
        <translation>Doublons : %1, morceaux perdus : %2.</translation>
    </message>
</context>
<context>
    <name>ExportCommand</name>
    <message>
        <source>Export List</source>
        <translation>Exporter la liste</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>The list could not be written to “%1”.</source>
        <translation>La liste n’a pas pu être écrite dans « %1 ».</translation>
    </message>
    <message>
        <source>The list was saved to:</source>
        <translation>La liste a été enregistrée dans :</translation>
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
    <name>FilterWindow</name>
    <message>
        <source>Match Criteria</source>
        <translation>Critères de comparaison</translation>
    </message>
    <message>
        <source>Tracks are duplicates when they have the same:</source>
        <translation>Les morceaux sont des doublons quand ils ont le même :</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Titre</translation>
    </message>
    <message>
        <source>&amp;Artist</source>
        <translation>&amp;Artiste</translation>
    </message>
    <message>
        <source>Al&amp;bum</source>
        <translation>Al&amp;bum</translation>
    </message>
    <message>
        <source>File &amp;extension</source>
        <translation>&amp;Extension de fichier</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options :</translation>
    </message>
    <message>
        <source>&amp;Ignore case, spacing and punctuation</source>
        <translation>&amp;Ignorer la casse, les espaces et la ponctuation</translation>
    </message>
    <message>
        <source>Also drops version labels such as &quot;(Remastered 2009)&quot; or &quot;(feat. …)&quot;; &quot;(Live)&quot;, &quot;(Remix)&quot; and the like still count</source>
        <translation>Écarte aussi les mentions de version comme « (Remastered 2009) » ou « (feat. …) » ; « (Live) », « (Remix) » et autres comptent toujours</translation>
    </message>
    <message>
        <source>Same &amp;length (within 2 s)</source>
        <translation>Même &amp;durée (à 2 s près)</translation>
    </message>
    <message>
        <source>Same &amp;sound</source>
        <translation>Même &amp;son</translation>
    </message>
    <message>
        <source>Compares the audio of the copies and splits those that sound different; reads a part of each file</source>
        <translation>Compare le son des copies et sépare celles qui sonnent différemment ; lit une partie de chaque fichier</translation>
    </message>
    <message>
        <source>Find copies under other &amp;names</source>
        <translation>Trouver les copies sous d’autres &amp;noms</translation>
    </message>
    <message>
        <source>Groups every track by its audio alone, whatever its title, artist or album; only copies of about the same length are compared</source>
        <translation>Groupe chaque morceau d’après son son seul, quels que soient son titre, son artiste ou son album ; seules les copies d’à peu près la même durée sont comparées</translation>
    </message>
    <message>
        <source>&amp;Keep the copy:</source>
        <translation>&amp;Conserver la copie :</translation>
    </message>
    <message>
        <source>Which copy of each group stays unchecked; ties go to the most played, then the earliest added</source>
        <translation>Quelle copie de chaque groupe reste non cochée ; à égalité, la plus écoutée, puis la première ajoutée</translation>
    </message>
    <message>
        <source>Most played</source>
        <translation>La plus écoutée</translation>
    </message>
    <message>
        <source>Best quality</source>
        <translation>La meilleure qualité</translation>
    </message>
    <message>
        <source>Highest rated</source>
        <translation>La mieux notée</translation>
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
        <translation>elle ne peut pas être vérifiée</translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation>elle ne peut pas être ouverte</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %Ln more</source>
        <translation>
            <numerusform>%1 et %Ln autre</numerusform>
            <numerusform>%1 et %Ln autres</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LoadReport</name>
    <message>
        <source>The player&apos;s library has an unfinished change from an interrupted write; it is shown as it was before that change.</source>
        <translation>La bibliothèque du baladeur a une modification inachevée due à une écriture interrompue ; elle est montrée telle qu’elle était avant cette modification.</translation>
    </message>
</context>
<context>
    <name>LoadRun</name>
    <message>
        <source>cannot read the player&apos;s library: %1</source>
        <translation>impossible de lire la bibliothèque du baladeur : %1</translation>
    </message>
    <message>
        <source>the player&apos;s library is damaged or is not a library database: %1 has no item table</source>
        <translation>la bibliothèque du baladeur est endommagée ou n’est pas une base de données de bibliothèque : %1 n’a pas de table item</translation>
    </message>
    <message>
        <source>the player&apos;s library is damaged or is not a library database: %1</source>
        <translation>la bibliothèque du baladeur est endommagée ou n’est pas une base de données de bibliothèque : %1</translation>
    </message>
    <message>
        <source>the player&apos;s library is damaged: cannot read %1 (table %2 in %3): %4</source>
        <translation>la bibliothèque du baladeur est endommagée : impossible de lire %1 (table %2 dans %3) : %4</translation>
    </message>
    <message>
        <source>the music folders</source>
        <translation>les dossiers de musique</translation>
    </message>
    <message>
        <source>the file locations</source>
        <translation>les emplacements des fichiers</translation>
    </message>
    <message>
        <source>the genres</source>
        <translation>les genres</translation>
    </message>
    <message>
        <source>the file kinds</source>
        <translation>les types de fichier</translation>
    </message>
    <message>
        <source>the tracks</source>
        <translation>les morceaux</translation>
    </message>
    <message>
        <source>the audio formats</source>
        <translation>les formats audio</translation>
    </message>
    <message>
        <source>the play counts</source>
        <translation>les nombres de lectures</translation>
    </message>
    <message>
        <source>table %1</source>
        <translation>la table %1</translation>
    </message>
    <message>
        <source>the player&apos;s library is in use by another program</source>
        <translation>la bibliothèque du baladeur est utilisée par un autre programme</translation>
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
        <translation>&amp;Baladeur :</translation>
    </message>
    <message>
        <source>Waiting for a player…</source>
        <translation>En attente d’un baladeur…</translation>
    </message>
    <message>
        <source>Load the player again and search it for duplicates (Ctrl+R)</source>
        <translation>Recharger le baladeur et y chercher les doublons (Ctrl+R)</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Recharger</translation>
    </message>
    <message>
        <source>Delete every checked track from the player (Delete)</source>
        <translation>Supprimer du baladeur chaque morceau coché (Suppr)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Tracks</source>
        <translation>&amp;Morceaux</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Open Device Folder…</source>
        <translation>&amp;Ouvrir un dossier d’appareil…</translation>
    </message>
    <message>
        <source>Use a folder that holds a player&apos;s files, as if the player had just been mounted there</source>
        <translation>Utiliser un dossier qui contient les fichiers d’un baladeur, comme si le baladeur venait d’y être monté</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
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
        <translation>&amp;Supprimer les morceaux cochés</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>&amp;Export List…</source>
        <translation>E&amp;xporter la liste…</translation>
    </message>
    <message>
        <source>Write the tracks of the table, with their marks, to a CSV file</source>
        <translation>Écrire les morceaux du tableau, avec leurs marques, dans un fichier CSV</translation>
    </message>
    <message>
        <source>Ctrl+Shift+E</source>
        <translation>Ctrl+Shift+E</translation>
    </message>
    <message>
        <source>&amp;Match Criteria…</source>
        <translation>&amp;Critères de comparaison…</translation>
    </message>
    <message>
        <source>Choose again which fields make two tracks the same, and search again</source>
        <translation>Choisir à nouveau les champs qui rendent deux morceaux identiques, et chercher à nouveau</translation>
    </message>
    <message>
        <source>Ctrl+K</source>
        <translation>Ctrl+K</translation>
    </message>
    <message>
        <source>Mark &amp;Automatically</source>
        <translation>Marquer &amp;automatiquement</translation>
    </message>
    <message>
        <source>Check every copy but the one to keep of each group, as the search did</source>
        <translation>Cocher chaque copie de chaque groupe sauf celle à conserver, comme l’a fait la recherche</translation>
    </message>
    <message>
        <source>U&amp;nmark All</source>
        <translation>&amp;Tout démarquer</translation>
    </message>
    <message>
        <source>&amp;Invert Marks of Selected Tracks</source>
        <translation>&amp;Inverser les marques des morceaux sélectionnés</translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation>Ctrl+I</translation>
    </message>
    <message>
        <source>&amp;Keep This Copy</source>
        <translation>&amp;Conserver cette copie</translation>
    </message>
    <message>
        <source>Keep the selected copy and check every other copy of its group</source>
        <translation>Conserver la copie sélectionnée et cocher chaque autre copie de son groupe</translation>
    </message>
    <message>
        <source>Ctrl+Shift+K</source>
        <translation>Ctrl+Shift+K</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Lire</translation>
    </message>
    <message>
        <source>Open the track&apos;s file with the desktop&apos;s player</source>
        <translation>Ouvrir le fichier du morceau avec le lecteur du bureau</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Afficher dans le &amp;dossier</translation>
    </message>
    <message>
        <source>&amp;Copy Location</source>
        <translation>Copier l’&amp;emplacement</translation>
    </message>
    <message>
        <source>Ctrl+Shift+C</source>
        <translation>Ctrl+Shift+C</translation>
    </message>
    <message>
        <source>&amp;Undo Last Deletion</source>
        <translation>&amp;Annuler la dernière suppression</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;About Sorrel</source>
        <translation>À &amp;propos de Sorrel</translation>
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
            <numerusform>%Ln fichier (%1) du baladeur n’appartient à aucun morceau</numerusform>
            <numerusform>%Ln fichiers (%1) du baladeur n’appartiennent à aucun morceau</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlayerFolder</name>
    <message>
        <source>The folder “%1” does not exist.</source>
        <translation>Le dossier « %1 » n’existe pas.</translation>
    </message>
    <message>
        <source>no such folder: %1</source>
        <translation>dossier introuvable : %1</translation>
    </message>
    <message>
        <source>“%1” is not a folder.</source>
        <translation>« %1 » n’est pas un dossier.</translation>
    </message>
    <message>
        <source>not a folder: %1</source>
        <translation>pas un dossier : %1</translation>
    </message>
    <message>
        <source>The folder “%1” does not hold a player: it has no iPod_Control folder.</source>
        <translation>Le dossier « %1 » ne contient pas de baladeur : il n’a pas de dossier iPod_Control.</translation>
    </message>
    <message>
        <source>%1 holds no player: there is no iPod_Control folder in it</source>
        <translation>%1 ne contient aucun baladeur : il n’y a pas de dossier iPod_Control dedans</translation>
    </message>
    <message>
        <source>The folder “%1” does not hold a supported player: it has no library database (%2).</source>
        <translation>Le dossier « %1 » ne contient pas de baladeur pris en charge : il n’a pas de base de données de bibliothèque (%2).</translation>
    </message>
    <message>
        <source>%1 holds no supported player: there is no %2</source>
        <translation>%1 ne contient aucun baladeur pris en charge : il n’y a pas de %2</translation>
    </message>
    <message>
        <source>This player keeps its library only in iTunesDB, which Sorrel does not edit.</source>
        <translation>Ce baladeur ne garde sa bibliothèque que dans iTunesDB, que Sorrel ne modifie pas.</translation>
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
    <message>
        <source>Comparing the sound of %1 copies…</source>
        <translation>Comparaison du son de %1 copies…</translation>
    </message>
    <message>
        <source>Canceling...</source>
        <translation>Annulation…</translation>
    </message>
</context>
<context>
    <name>ReviewRows</name>
    <message>
        <source>unknown quality</source>
        <translation>qualité inconnue</translation>
    </message>
    <message numerus="yes">
        <source>%n stars</source>
        <translation>
            <numerusform>%n étoile</numerusform>
            <numerusform>%n étoiles</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of 100</source>
        <translation>%1 sur 100</translation>
    </message>
    <message>
        <source>sounds %1% like the kept copy</source>
        <translation>sonne à %1 % comme la copie conservée</translation>
    </message>
    <message>
        <source>sound not compared: %1</source>
        <translation>son non comparé : %1</translation>
    </message>
    <message>
        <source>file missing</source>
        <translation>fichier manquant</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln tracks checked</source>
        <translation>
            <numerusform>%1 sur %Ln morceau coché</numerusform>
            <numerusform>%1 sur %Ln morceaux cochés</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 to free</source>
        <translation>%1 à libérer</translation>
    </message>
    <message numerus="yes">
        <source>%Ln groups</source>
        <translation>
            <numerusform>%Ln groupe</numerusform>
            <numerusform>%Ln groupes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln songs would lose every copy</source>
        <translation>
            <numerusform>%Ln chanson perdrait toutes ses copies</numerusform>
            <numerusform>%Ln chansons perdraient toutes leurs copies</numerusform>
        </translation>
    </message>
    <message>
        <source>kept: the only copy with its file</source>
        <translation>conservée : la seule copie avec son fichier</translation>
    </message>
    <message>
        <source>kept: best quality (%1; the others %2)</source>
        <translation>conservée : meilleure qualité (%1 ; les autres %2)</translation>
    </message>
    <message>
        <source>kept: highest rated (%1)</source>
        <translation>conservée : la mieux notée (%1)</translation>
    </message>
    <message>
        <source>kept: first listed (tie)</source>
        <translation>conservée : la première listée (égalité)</translation>
    </message>
    <message>
        <source>kept: earliest added (%1)</source>
        <translation>conservée : la première ajoutée (%1)</translation>
    </message>
    <message>
        <source>kept: most plays (%1)</source>
        <translation>conservée : la plus écoutée (%1)</translation>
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
<context>
    <name>TrackTableModel</name>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Artiste</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Ajouté</translation>
    </message>
    <message>
        <source>Plays</source>
        <translation>Lectures</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Ext</source>
        <translation>Ext.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Emplacement</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualité</translation>
    </message>
</context>
<context>
    <name>UndoCommand</name>
    <message>
        <source>No player is selected.</source>
        <translation>Aucun baladeur n’est sélectionné.</translation>
    </message>
    <message>
        <source>the player</source>
        <translation>le baladeur</translation>
    </message>
    <message>
        <source>“%1”</source>
        <comment>a player&apos;s name</comment>
        <translation>« %1 »</translation>
    </message>
    <message>
        <source>There is no deletion to undo on %1.</source>
        <translation>Il n’y a aucune suppression à annuler sur %1.</translation>
    </message>
    <message>
        <source>Undo puts the library back as it was before the deletion; any other change made to it since is lost.</source>
        <translation>L’annulation remet la bibliothèque telle qu’elle était avant la suppression ; toute autre modification faite depuis est perdue.</translation>
    </message>
    <message>
        <source>This backup holds no copies of the removed files: only the library can be put back.</source>
        <translation>Cette sauvegarde ne contient aucune copie des fichiers retirés : seule la bibliothèque peut être remise.</translation>
    </message>
    <message numerus="yes">
        <source>%n tracks come back without its file and will show as lost.</source>
        <translation>
            <numerusform>%n morceau revient sans son fichier et apparaîtra comme perdu.</numerusform>
            <numerusform>%n morceaux reviennent sans leurs fichiers et apparaîtront comme perdus.</numerusform>
        </translation>
    </message>
    <message>
        <source>The undo stopped part-way: run it again to finish it.</source>
        <translation>L’annulation s’est arrêtée en cours de route : relancez-la pour la terminer.</translation>
    </message>
    <message>
        <source>The deletion could not be undone.</source>
        <translation>La suppression n’a pas pu être annulée.</translation>
    </message>
    <message>
        <source>The last deletion cannot be undone.</source>
        <translation>La dernière suppression ne peut pas être annulée.</translation>
    </message>
</context>
<context>
    <name>UnlistedFilesCommand</name>
    <message>
        <source>Remove Unlisted Files</source>
        <translation>Retirer les fichiers non répertoriés</translation>
    </message>
    <message>
        <source>No track names these files, so the player can never play them. Folders, links and anything outside iPod_Control/Music are left alone.</source>
        <translation>Aucun morceau ne désigne ces fichiers, le baladeur ne peut donc jamais les lire. Les dossiers, les liens et tout ce qui est hors de iPod_Control/Music restent intacts.</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>No file was removed: %1</source>
        <translation>Aucun fichier n’a été retiré : %1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a reason and its detail</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a file and why it stayed</comment>
        <translation>%1 : %2</translation>
    </message>
    <message numerus="yes">
        <source>… and %Ln more</source>
        <translation>
            <numerusform>… et %Ln autre</numerusform>
            <numerusform>… et %Ln autres</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln files were removed (%2). Kept:</source>
        <translation>
            <numerusform>%1 fichier sur %Ln a été retiré (%2). Conservés :</numerusform>
            <numerusform>%1 fichiers sur %Ln ont été retirés (%2). Conservés :</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UnlistedFilesLine</name>
    <message numerus="yes">
        <source>Remove %Ln files (%1) that belong to no track from the player?</source>
        <translation>
            <numerusform>Retirer du baladeur %Ln fichier (%1) qui n’appartient à aucun morceau ?</numerusform>
            <numerusform>Retirer du baladeur %Ln fichiers (%1) qui n’appartiennent à aucun morceau ?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VolumeEject</name>
    <message>
        <source>Cannot eject %1: there is no such folder.</source>
        <translation>Impossible d’éjecter %1 : ce dossier n’existe pas.</translation>
    </message>
    <message>
        <source>Cannot eject %1: it holds no player (there is no iPod_Control folder in it).</source>
        <translation>Impossible d’éjecter %1 : il ne contient aucun baladeur (il n’y a pas de dossier iPod_Control dedans).</translation>
    </message>
    <message>
        <source>Cannot eject %1: its data could not be written out: %2.</source>
        <translation>Impossible d’éjecter %1 : ses données n’ont pas pu être écrites : %2.</translation>
    </message>
    <message>
        <source>Cannot eject %1: the mount table %2 cannot be read.</source>
        <translation>Impossible d’éjecter %1 : la table des montages %2 est illisible.</translation>
    </message>
    <message>
        <source>There is nothing to eject: %1 is a folder that holds a copy of a player, not a player&apos;s own volume. Its files have been written to disk.</source>
        <translation>Il n’y a rien à éjecter : %1 est un dossier qui contient une copie d’un baladeur, pas le volume propre d’un baladeur. Ses fichiers ont été écrits sur le disque.</translation>
    </message>
    <message>
        <source>Its data has been written to the player; to unmount it, run: %1</source>
        <translation>Ses données ont été écrites sur le baladeur ; pour le démonter, lancez : %1</translation>
    </message>
    <message>
        <source>Cannot eject %1: UDisks2, the service that ejects drives, cannot be reached (%2).</source>
        <translation>Impossible d’éjecter %1 : UDisks2, le service qui éjecte les lecteurs, est injoignable (%2).</translation>
    </message>
    <message>
        <source>Sorrel cannot eject %1 because the service that ejects drives is not running; its data has been written to the player, and this command unmounts it:</source>
        <translation>Sorrel ne peut pas éjecter %1 car le service qui éjecte les lecteurs ne fonctionne pas ; ses données ont été écrites sur le baladeur, et cette commande le démonte :</translation>
    </message>
    <message>
        <source>Cannot eject %1: UDisks2, which ejects the drives the desktop mounts, does not manage it (it was mounted by hand or by another program).</source>
        <translation>Impossible d’éjecter %1 : UDisks2, qui éjecte les lecteurs que monte le bureau, ne le gère pas (il a été monté à la main ou par un autre programme).</translation>
    </message>
    <message>
        <source>Sorrel cannot eject %1 because it was mounted by hand or by another program; its data has been written to the player, and this command unmounts it:</source>
        <translation>Sorrel ne peut pas éjecter %1 car il a été monté à la main ou par un autre programme ; ses données ont été écrites sur le baladeur, et cette commande le démonte :</translation>
    </message>
    <message>
        <source>%1 could not be unmounted: %2. To unmount it as the administrator, run: %3</source>
        <translation>%1 n’a pas pu être démonté : %2. Pour le démonter en tant qu’administrateur, lancez : %3</translation>
    </message>
    <message>
        <source>%1 could not be unmounted without the administrator&apos;s rights; this command unmounts it as the administrator:</source>
        <translation>%1 n’a pas pu être démonté sans les droits d’administrateur ; cette commande le démonte en tant qu’administrateur :</translation>
    </message>
    <message>
        <source>%1 could not be unmounted: %2. Close what uses files on it and try again.</source>
        <translation>%1 n’a pas pu être démonté : %2. Fermez ce qui utilise des fichiers dessus et réessayez.</translation>
    </message>
    <message>
        <source>%1 could not be unmounted: close what uses files on it and try again.</source>
        <translation>%1 n’a pas pu être démonté : fermez ce qui utilise des fichiers dessus et réessayez.</translation>
    </message>
    <message>
        <source>%1 has been unmounted and can now be unplugged.</source>
        <translation>%1 a été démonté et peut maintenant être débranché.</translation>
    </message>
    <message>
        <source>%1 has been unmounted and can now be unplugged, but its drive could not be powered off: %2.</source>
        <translation>%1 a été démonté et peut maintenant être débranché, mais son lecteur n’a pas pu être éteint : %2.</translation>
    </message>
    <message>
        <source>%1 has been unmounted and can now be unplugged, but its drive could not be powered off.</source>
        <translation>%1 a été démonté et peut maintenant être débranché, mais son lecteur n’a pas pu être éteint.</translation>
    </message>
    <message>
        <source>%1 has been ejected and can now be unplugged.</source>
        <translation>%1 a été éjecté et peut maintenant être débranché.</translation>
    </message>
</context>
<context>
    <name>sorrel::AppController</name>
    <message>
        <source>Open Device Folder</source>
        <translation>Ouvrir un dossier d’appareil</translation>
    </message>
    <message>
        <source>No Device</source>
        <translation>Aucun appareil</translation>
    </message>
    <message>
        <source>No checked track to be deleted.</source>
        <translation>Aucun morceau coché à supprimer.</translation>
    </message>
    <message>
        <source>Ejecting “%1”...</source>
        <translation>Éjection de « %1 »…</translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>n.d.</translation>
    </message>
    <message>
        <source>The player “%1” could not be loaded: %2.</source>
        <translation>Le baladeur « %1 » n’a pas pu être chargé : %2.</translation>
    </message>
</context>
<context>
    <name>sorrel::DeletionBar</name>
    <message>
        <source>Deta&amp;ils…</source>
        <translation>Déta&amp;ils…</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>E&amp;xport List…</source>
        <translation>E&amp;xporter la liste…</translation>
    </message>
    <message>
        <source>The deleted tracks that the computer&apos;s copy of the library still lists</source>
        <translation>Les morceaux supprimés que la copie de la bibliothèque sur l’ordinateur énumère encore</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Export the Deleted Tracks&apos; List</source>
        <translation>Exporter la liste des morceaux supprimés</translation>
    </message>
    <message>
        <source>Text, one a line (*.txt);;CSV (*.csv)</source>
        <translation>Texte, un par ligne (*.txt);;CSV (*.csv)</translation>
    </message>
    <message>
        <source>The list could not be written to “%1”.</source>
        <translation>La liste n’a pas pu être écrite dans « %1 ».</translation>
    </message>
</context>
<context>
    <name>sorrel::DeletionDetailsWindow</name>
    <message>
        <source>Deletion Details</source>
        <translation>Détails de la suppression</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Artiste</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Why it stayed</source>
        <translation>Pourquoi il est resté</translation>
    </message>
    <message>
        <source>Deleted tracks (%1)</source>
        <translation>Morceaux supprimés (%1)</translation>
    </message>
    <message>
        <source>Files that stayed on the player (%1)</source>
        <translation>Fichiers restés sur le baladeur (%1)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
</context>
<context>
    <name>sorrel::KeepFilesAction</name>
    <message>
        <source>Keep a cop&amp;y of removed files on this computer</source>
        <translation>Conserver une cop&amp;ie des fichiers retirés sur cet ordinateur</translation>
    </message>
</context>
<context>
    <name>sorrel::LibraryBanner</name>
    <message>
        <source>D&amp;etails…</source>
        <translation>D&amp;étails…</translation>
    </message>
    <message numerus="yes">
        <source>No duplicates among %Ln tracks.</source>
        <translation>
            <numerusform>Aucun doublon parmi %Ln morceau.</numerusform>
            <numerusform>Aucun doublon parmi %Ln morceaux.</numerusform>
        </translation>
    </message>
    <message>
        <source>Damaged Library</source>
        <translation>Bibliothèque endommagée</translation>
    </message>
    <message>
        <source>SQLite&apos;s check of %1 found: %2</source>
        <translation>La vérification de %1 par SQLite a trouvé : %2</translation>
    </message>
    <message>
        <source>The player&apos;s library is damaged, so Sorrel will not delete from it.</source>
        <translation>La bibliothèque du baladeur est endommagée, Sorrel n’y supprimera donc rien.</translation>
    </message>
</context>
<context>
    <name>sorrel::MainWindow</name>
    <message>
        <source>&amp;Player</source>
        <translation>&amp;Baladeur</translation>
    </message>
    <message>
        <source>&amp;Eject Player</source>
        <translation>É&amp;jecter le baladeur</translation>
    </message>
    <message>
        <source>Unmount the player and power it off, so that it can be unplugged</source>
        <translation>Démonter le baladeur et l’éteindre, pour qu’il puisse être débranché</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Sorrel %1&lt;/h3&gt;&lt;p&gt;Finds the tracks that a music player mounted in disk mode holds more than once, and deletes the copies you check.&lt;/p&gt;&lt;p&gt;Sorrel is free software under the GNU General Public License, version 3 or later; see the LICENSE file that comes with it.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Sorrel %1&lt;/h3&gt;&lt;p&gt;Trouve les morceaux qu’un baladeur musical monté en mode disque contient plus d’une fois, et supprime les copies que vous cochez.&lt;/p&gt;&lt;p&gt;Sorrel est un logiciel libre sous la licence publique générale GNU, version 3 ou ultérieure ; voir le fichier LICENSE qui l’accompagne.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Sorrel</source>
        <translation>À propos de Sorrel</translation>
    </message>
</context>
<context>
    <name>sorrel::UndoCommand</name>
    <message>
        <source>Undo Last Deletion</source>
        <translation>Annuler la dernière suppression</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Undo Last Deletion</source>
        <translation>&amp;Annuler la dernière suppression</translation>
    </message>
</context>
<context>
    <name>sorrel::UnlistedFilesBar</name>
    <message>
        <source>Re&amp;move Unlisted Files…</source>
        <translation>Reti&amp;rer les fichiers non répertoriés…</translation>
    </message>
    <message>
        <source>Remove the files in the player&apos;s music folders that no track names; they take space and can never be played</source>
        <translation>Retirer les fichiers des dossiers de musique du baladeur qu’aucun morceau ne désigne ; ils prennent de la place et ne peuvent jamais être lus</translation>
    </message>
</context>
<context>
    <name>sorrel::WindowCommands</name>
    <message>
        <source>No player connected. Plug in a player in disk mode, or choose File → Open Device Folder…</source>
        <translation>Aucun baladeur connecté. Branchez un baladeur en mode disque, ou choisissez Fichier → Ouvrir un dossier d’appareil…</translation>
    </message>
</context>
</TS>
