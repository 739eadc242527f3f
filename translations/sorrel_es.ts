<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ActivityWindow</name>
    <message>
        <source>Sorrel</source>
        <translation>Sorrel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>BackupCommands</name>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln archivo</numerusform>
            <numerusform>%Ln archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>n/d</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>ilegible</translation>
    </message>
    <message>
        <source>undone</source>
        <translation>deshecha</translation>
    </message>
    <message>
        <source>can be undone</source>
        <translation>se puede deshacer</translation>
    </message>
    <message>
        <source>nothing to undo</source>
        <translation>nada que deshacer</translation>
    </message>
    <message>
        <source>deletion did not finish</source>
        <translation>eliminación sin terminar</translation>
    </message>
    <message>
        <source>library changed since</source>
        <translation>biblioteca cambiada desde entonces</translation>
    </message>
    <message>
        <source>cannot be undone</source>
        <translation>no se puede deshacer</translation>
    </message>
    <message>
        <source>databases only</source>
        <translation>solo bases de datos</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>files and their size</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>aviso: %1</translation>
    </message>
    <message>
        <source>Player: %1 at %2</source>
        <translation>Reproductor: %1 en %2</translation>
    </message>
    <message>
        <source>Backups in %1</source>
        <translation>Copias de seguridad en %1</translation>
    </message>
    <message>
        <source>No backups: no deletion from this player has been backed up.</source>
        <translation>No hay copias de seguridad: no se ha guardado ninguna eliminación de este reproductor.</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>TIME</source>
        <translation>FECHA</translation>
    </message>
    <message>
        <source>KEPT</source>
        <translation>CONSERVADO</translation>
    </message>
    <message>
        <source>STATE</source>
        <translation>ESTADO</translation>
    </message>
    <message>
        <source>no backup %1 of this player; &apos;sorrel-cli backups %2&apos; lists them</source>
        <translation>no hay ninguna copia de seguridad %1 de este reproductor; «sorrel-cli backups %2» las enumera</translation>
    </message>
    <message>
        <source>no deletion to undo: there is no backup of this player in %1</source>
        <translation>ninguna eliminación que deshacer: no hay ninguna copia de seguridad de este reproductor en %1</translation>
    </message>
    <message>
        <source>%1 (--force undoes it all the same)</source>
        <translation>%1 (--force lo deshace de todos modos)</translation>
    </message>
    <message>
        <source>Nothing to undo: %1.</source>
        <translation>Nada que deshacer: %1.</translation>
    </message>
    <message numerus="yes">
        <source>this backup holds no audio files: only the databases are put back, and %n tracks come back without a file</source>
        <translation>
            <numerusform>esta copia de seguridad no contiene archivos de audio: solo se restauran las bases de datos, y %n pista vuelve sin archivo</numerusform>
            <numerusform>esta copia de seguridad no contiene archivos de audio: solo se restauran las bases de datos, y %n pistas vuelven sin archivo</numerusform>
        </translation>
    </message>
    <message>
        <source>TITLE</source>
        <translation>TÍTULO</translation>
    </message>
    <message>
        <source>ARTIST</source>
        <translation>ARTISTA</translation>
    </message>
    <message>
        <source>ALBUM</source>
        <translation>ÁLBUM</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>TAMAÑO</translation>
    </message>
    <message>
        <source>LOCATION</source>
        <translation>UBICACIÓN</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>two databases</comment>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>files and their size</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1, and %2</source>
        <comment>the databases, and the files</comment>
        <translation>%1, y %2</translation>
    </message>
    <message numerus="yes">
        <source>Would put back %n tracks:</source>
        <translation>
            <numerusform>Se restauraría %n pista:</numerusform>
            <numerusform>Se restaurarían %n pistas:</numerusform>
        </translation>
    </message>
    <message>
        <source>Would restore %1.</source>
        <translation>Se restauraría: %1.</translation>
    </message>
    <message>
        <source>Nothing was changed; run again with --yes to undo the deletion.</source>
        <translation>No se ha cambiado nada; vuelva a ejecutarlo con --yes para deshacer la eliminación.</translation>
    </message>
    <message>
        <source>the undo stopped part-way: run it again to finish it</source>
        <translation>la restauración se detuvo a medias: vuelva a ejecutarla para terminarla</translation>
    </message>
    <message>
        <source>Nothing to undo: the player is as it was before this deletion.</source>
        <translation>Nada que deshacer: el reproductor está como antes de esta eliminación.</translation>
    </message>
    <message numerus="yes">
        <source>Put back %n tracks:</source>
        <translation>
            <numerusform>%n pista restaurada:</numerusform>
            <numerusform>%n pistas restauradas:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored %n of the player&apos;s databases and %1.</source>
        <translation>
            <numerusform>Restaurada %n base de datos del reproductor y %1.</numerusform>
            <numerusform>Restauradas %n bases de datos del reproductor y %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln tracks</source>
        <translation>
            <numerusform>%Ln pista</numerusform>
            <numerusform>%Ln pistas</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>tracks and files</comment>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>undo stopped part-way</source>
        <translation>restauración detenida a medias</translation>
    </message>
    <message>
        <source>REMOVED</source>
        <translation>QUITADO</translation>
    </message>
    <message numerus="yes">
        <source>Backup: %1, made %2 when %3 were removed</source>
        <translation>
            <numerusform>Copia de seguridad: %1, hecha el %2 cuando se quitó %3</numerusform>
            <numerusform>Copia de seguridad: %1, hecha el %2 cuando se quitaron %3</numerusform>
        </translation>
    </message>
    <message>
        <source>Finished the undo that had stopped: the player is as it was before this deletion.</source>
        <translation>Se ha terminado la restauración que se había detenido: el reproductor está como antes de esta eliminación.</translation>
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
            <numerusform>%Ln byte</numerusform>
            <numerusform>%Ln bytes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>missing command</source>
        <translation>falta el comando</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>opción desconocida «%1»</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>orden desconocida «%1»</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argumento inesperado «%1»</translation>
    </message>
    <message>
        <source>--backup needs an ID</source>
        <translation>--backup necesita un identificador</translation>
    </message>
    <message>
        <source>missing FOLDER</source>
        <translation>falta la CARPETA</translation>
    </message>
    <message>
        <source>FOLDER is empty</source>
        <translation>CARPETA está vacía</translation>
    </message>
    <message>
        <source>--unlisted reports as text only; leave out --json</source>
        <translation>--unlisted solo informa en texto; quite --json</translation>
    </message>
    <message>
        <source>--keep needs plays, quality or rating</source>
        <translation>--keep necesita plays, quality o rating</translation>
    </message>
    <message>
        <source>--keep takes plays, quality or rating, not &apos;%1&apos;</source>
        <translation>--keep admite plays, quality o rating, no «%1»</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>Uso:</translation>
    </message>
    <message>
        <source>Finds duplicate tracks on a player mounted in disk mode, or in a folder that holds
a copy of its files, and removes all copies but one of each.</source>
        <translation>Busca pistas duplicadas en un reproductor montado en modo disco, o en una carpeta
que contiene una copia de sus archivos, y quita todas las copias menos una.</translation>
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
        <translation>Órdenes:
  scan    enumera cada grupo de duplicados, cada copia marcada conservar o
          eliminar, las pistas perdidas (cuyos archivos han desaparecido) y los
          archivos no registrados (que ninguna pista nombra); lee el
          reproductor y nunca escribe en él
  clean   enumera las copias marcadas eliminar y el espacio que sus archivos
          ocupan en el reproductor; con --yes, las elimina de la biblioteca del
          reproductor en una transacción, quita después sus archivos de audio e
          informa de lo ocurrido; antes se guarda en este ordenador una copia de
          seguridad de las bases de datos y de los archivos
  backups enumera las copias de seguridad de las eliminaciones del reproductor,
          la más reciente primero
  undo    muestra lo que deshacer la última eliminación (o la copia de
          seguridad ID) restauraría; con --yes, restaura las bases de datos y
          los archivos quitados
  eject   escribe lo que está en caché para el reproductor, lo desmonta y lo
          apaga, para que se pueda desconectar</translation>
    </message>
    <message>
        <source>Two tracks are duplicates when their titles are equal and, as chosen, their
artists, albums and file extensions too; with --length, their lengths must
also be close; with --sound, their audio must also sound the same; with
--sound-only, tracks are grouped by their audio alone, whatever their names.
The copy kept is the one played most, among equals the one added first;
--keep chooses another rule, with those two as its tie-breakers.</source>
        <translation>Dos pistas son duplicadas cuando sus títulos son iguales y, según se elija,
también sus artistas, álbumes y extensiones de archivo; con --length, sus
duraciones también deben ser parecidas; con --sound, también deben sonar igual;
con --sound-only, las pistas se agrupan solo por su sonido, sean cuales sean
sus nombres. Se conserva la copia más reproducida y, a igualdad, la añadida
primero; --keep elige otra regla, con esas dos para deshacer empates.</translation>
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
        <translation>Opciones:
  --artist, --no-artist   comparar el artista, o no
  --album, --no-album     comparar el álbum, o no
  --ext, --no-ext         comparar la extensión de archivo, o no
  --loose, --exact        no distinguir mayúsculas, acentos, espacios,
                          puntuación ni etiquetas de versión como
                          &quot;(Remastered)&quot; o &quot;(feat. ...)&quot; en los nombres, o
                          compararlos exactamente
  --length, --no-length   las copias deben durar lo mismo con 2 segundos de
                          margen, o la duración no cuenta
  --keep plays|quality|rating
                          la copia que se conserva: la más reproducida, la
                          que mejor suena (sin pérdida, luego tasa de bits,
                          luego frecuencia de muestreo) o la mejor valorada
  --sound, --no-sound     comparar el sonido de las copias y separar las que
                          difieren, o no
  --sound-only            agrupar las pistas solo por su sonido, sean cuales
                          sean sus nombres (solo copias de duración parecida)
                          (valen solo para esta ejecución; sin ellas se usan
                          los criterios elegidos por última vez en Sorrel)
  --json                  escribir un documento JSON en lugar del informe de
                          texto
  --unlisted              clean: los archivos no registrados en lugar de las
                          pistas
  --yes                   clean: eliminar de verdad; undo: restaurar de verdad
  --no-keep-files         clean: guardar solo las bases de datos, no los
                          archivos
  --backup ID             undo: la copia de seguridad que se usa, como la
                          enumera backups
  --force                 undo: seguir aunque la biblioteca del reproductor
                          haya cambiado desde la eliminación (esos cambios se
                          pierden)
  -h, --help              mostrar esta ayuda y salir
  -V, --version           mostrar la versión y salir</translation>
    </message>
    <message>
        <source>Only regular files inside iPod_Control/Music are ever removed. Ctrl-C, SIGTERM
and SIGHUP before the commit undo the deletion; after it the files are removed.</source>
        <translation>Solo se quitan archivos normales dentro de iPod_Control/Music. Ctrl-C, SIGTERM
y SIGHUP antes de la confirmación deshacen la eliminación; después, los
archivos se quitan.</translation>
    </message>
    <message>
        <source>Exit status: 0 done (eject: the player can be unplugged), 1 error (nothing was
written: no player, a damaged library, or one that another program kept
locked for 10 s; eject: the player is still mounted; undo: refused), 2 bad
command line, 3 deletion done but not verified, or tracks left on the player,
or undo incomplete, 130 cancelled (nothing was written).</source>
        <translation>Estado de salida: 0 hecho (eject: el reproductor se puede desconectar), 1 error
(no se escribió nada: ningún reproductor, una biblioteca dañada o una que otro
programa mantuvo bloqueada 10 s; eject: el reproductor sigue montado; undo:
rechazado), 2 línea de órdenes incorrecta, 3 eliminación hecha pero no
comprobada, o pistas que quedan en el reproductor, o restauración incompleta,
130 cancelado (no se escribió nada).</translation>
    </message>
</context>
<context>
    <name>Companion</name>
    <message numerus="yes">
        <source>%n files</source>
        <translation>
            <numerusform>%n archivo</numerusform>
            <numerusform>%n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>cancelled; nothing was changed</source>
        <translation>cancelado; no se ha cambiado nada</translation>
    </message>
    <message>
        <source>cannot remove unlisted files: the file locations in %1 cannot be read</source>
        <translation>no se pueden eliminar los archivos no registrados: las ubicaciones de los archivos en %1 no se pueden leer</translation>
    </message>
    <message>
        <source>cannot look for unlisted files: the music folder %1/iPod_Control/Music cannot be read (%2)</source>
        <translation>no se pueden buscar archivos no registrados: la carpeta de música %1/iPod_Control/Music no se puede leer (%2)</translation>
    </message>
    <message>
        <source>No unlisted file to be removed.</source>
        <translation>No hay ningún archivo no registrado que eliminar.</translation>
    </message>
    <message numerus="yes">
        <source>Would remove %n files:</source>
        <translation>
            <numerusform>Se eliminaría %n archivo:</numerusform>
            <numerusform>Se eliminarían %n archivos:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n files would be removed, freeing %1.</source>
        <translation>
            <numerusform>Se eliminaría %n archivo y se liberarían %1.</numerusform>
            <numerusform>Se eliminarían %n archivos y se liberarían %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was changed; run again with --yes to remove them.</source>
        <translation>No se ha cambiado nada; vuelva a ejecutarlo con --yes para eliminarlos.</translation>
    </message>
    <message numerus="yes">
        <source>Removed %n files:</source>
        <translation>
            <numerusform>%n archivo eliminado:</numerusform>
            <numerusform>%n archivos eliminados:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Kept %n files:</source>
        <translation>
            <numerusform>%n archivo conservado:</numerusform>
            <numerusform>%n archivos conservados:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Removed %n files, freed %1.</source>
        <translation>
            <numerusform>%n archivo eliminado, %1 liberados.</numerusform>
            <numerusform>%n archivos eliminados, %1 liberados.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n files could not be removed</source>
        <translation>
            <numerusform>no se pudo eliminar %1 de %n archivo</numerusform>
            <numerusform>no se pudieron eliminar %1 de %n archivos</numerusform>
        </translation>
    </message>
    <message>
        <source>No checked track to be deleted.</source>
        <translation>No hay ninguna pista marcada que eliminar.</translation>
    </message>
    <message>
        <source>would keep the file of track %1, %2: %3</source>
        <translation>conservaría el archivo de la pista %1, %2: %3</translation>
    </message>
    <message numerus="yes">
        <source>Would delete %n tracks:</source>
        <translation>
            <numerusform>Se eliminaría %n pista:</numerusform>
            <numerusform>Se eliminarían %n pistas:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tracks would be deleted, freeing %1.</source>
        <translation>
            <numerusform>Se eliminaría %n pista y se liberarían %1.</numerusform>
            <numerusform>Se eliminarían %n pistas y se liberarían %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was changed; run again with --yes to delete them.</source>
        <translation>No se ha cambiado nada; vuelva a ejecutarlo con --yes para eliminarlas.</translation>
    </message>
    <message>
        <source>kept the file of track %1, %2: %3</source>
        <translation>se conservó el archivo de la pista %1, %2: %3</translation>
    </message>
    <message>
        <source>kept the file of track %1, %2: %3 (%4)</source>
        <translation>se conservó el archivo de la pista %1, %2: %3 (%4)</translation>
    </message>
    <message numerus="yes">
        <source>Deleted %n tracks:</source>
        <translation>
            <numerusform>%n pista eliminada:</numerusform>
            <numerusform>%n pistas eliminadas:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deleted %n tracks, freed %1 in %2.</source>
        <translation>
            <numerusform>%n pista eliminada, %1 liberados en %2.</numerusform>
            <numerusform>%n pistas eliminadas, %1 liberados en %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deleted %n tracks, freed %1 in %2; kept %3.</source>
        <translation>
            <numerusform>%n pista eliminada, %1 liberados en %2; %3 sin eliminar.</numerusform>
            <numerusform>%n pistas eliminadas, %1 liberados en %2; %3 sin eliminar.</numerusform>
        </translation>
    </message>
    <message>
        <source>could not verify the deletion: the player&apos;s library cannot be read again at %1</source>
        <translation>no se pudo comprobar la eliminación: la biblioteca del reproductor en %1 no se puede volver a leer</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n tracks are still on the player</source>
        <translation>
            <numerusform>%1 de %n pista sigue en el reproductor</numerusform>
            <numerusform>%1 de %n pistas siguen en el reproductor</numerusform>
        </translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>aviso: %1</translation>
    </message>
</context>
<context>
    <name>ConsoleProgress</name>
    <message>
        <source>Canceling...</source>
        <translation>Cancelando…</translation>
    </message>
</context>
<context>
    <name>DeletionBar</name>
    <message numerus="yes">
        <source>%Ln files stayed on the player.</source>
        <translation>
            <numerusform>%Ln archivo se quedó en el reproductor.</numerusform>
            <numerusform>%Ln archivos se quedaron en el reproductor.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln tracks had no file.</source>
        <translation>
            <numerusform>%Ln pista no tenía archivo.</numerusform>
            <numerusform>%Ln pistas no tenían archivo.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files had gone.</source>
        <translation>
            <numerusform>%Ln archivo ya no estaba.</numerusform>
            <numerusform>%Ln archivos ya no estaban.</numerusform>
        </translation>
    </message>
    <message>
        <source>The deletion was cancelled; nothing was deleted.</source>
        <translation>Se canceló la eliminación; no se eliminó nada.</translation>
    </message>
    <message>
        <source>Nothing was deleted: %1</source>
        <translation>No se eliminó nada: %1</translation>
    </message>
    <message numerus="yes">
        <source>Deleted %Ln tracks and freed %1.</source>
        <translation>
            <numerusform>Eliminada %Ln pista y liberados %1.</numerusform>
            <numerusform>Eliminadas %Ln pistas y liberados %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The removal was cancelled; no file was removed.</source>
        <translation>Se canceló la retirada; no se quitó ningún archivo.</translation>
    </message>
    <message>
        <source>No file was removed: %1</source>
        <translation>No se quitó ningún archivo: %1</translation>
    </message>
    <message numerus="yes">
        <source>Removed %Ln files that belonged to no track and freed %1.</source>
        <translation>
            <numerusform>Quitado %Ln archivo que no pertenecía a ninguna pista y liberados %1.</numerusform>
            <numerusform>Quitados %Ln archivos que no pertenecían a ninguna pista y liberados %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a file and why it stayed</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>track %1</source>
        <translation>pista %1</translation>
    </message>
</context>
<context>
    <name>DeletionDetails</name>
    <message>
        <source>track %1</source>
        <translation>pista %1</translation>
    </message>
    <message>
        <source>had no file</source>
        <translation>no tenía archivo</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a reason and its detail</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Eliminadas</translation>
    </message>
    <message>
        <source>Title	Artist	Album	Size</source>
        <translation>Título	Artista	Álbum	Tamaño</translation>
    </message>
    <message>
        <source>Stayed on the player</source>
        <translation>Se quedaron en el reproductor</translation>
    </message>
    <message>
        <source>File	Why</source>
        <translation>Archivo	Motivo</translation>
    </message>
</context>
<context>
    <name>DeletionReport</name>
    <message numerus="yes">
        <source>the kept copy took the place of %n deleted copies in %1</source>
        <translation>
            <numerusform>la copia conservada ocupó el lugar de %n copia eliminada en %1</numerusform>
            <numerusform>la copia conservada ocupó el lugar de %n copias eliminadas en %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n playlists</source>
        <translation>
            <numerusform>%n lista de reproducción</numerusform>
            <numerusform>%n listas de reproducción</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeletionUndo</name>
    <message>
        <source>the backup %1 cannot be used: %2</source>
        <translation>la copia de seguridad %1 no se puede usar: %2</translation>
    </message>
    <message>
        <source>this backup belongs to another player (%1)</source>
        <translation>esta copia de seguridad pertenece a otro reproductor (%1)</translation>
    </message>
    <message>
        <source>cannot read the player&apos;s %1</source>
        <translation>no se puede leer el archivo %1 del reproductor</translation>
    </message>
    <message>
        <source>the backup %1 is damaged: its copy of %2 has changed</source>
        <translation>la copia de seguridad %1 está dañada: su copia de %2 ha cambiado</translation>
    </message>
    <message>
        <source>the backup %1 is damaged: its copy of %2 cannot be read (%3)</source>
        <translation>la copia de seguridad %1 está dañada: su copia de %2 no se puede leer (%3)</translation>
    </message>
    <message>
        <source>the backup %1 is damaged: %2</source>
        <translation>la copia de seguridad %1 está dañada: %2</translation>
    </message>
    <message>
        <source>the file of track %1 cannot be put back: &quot;%2&quot; on the player is %3</source>
        <translation>el archivo de la pista %1 no se puede restaurar: «%2» en el reproductor es %3</translation>
    </message>
    <message>
        <source>the player is as it was before this deletion; there is nothing to undo</source>
        <translation>el reproductor está como antes de esta eliminación; no hay nada que deshacer</translation>
    </message>
    <message>
        <source>this deletion has been undone already</source>
        <translation>esta eliminación ya se ha deshecho</translation>
    </message>
    <message>
        <source>the deletion that made this backup did not finish, so Sorrel cannot tell whether anything else has changed the player&apos;s library since</source>
        <translation>la eliminación que hizo esta copia de seguridad no terminó, así que Sorrel no puede saber si algo más ha cambiado la biblioteca del reproductor desde entonces</translation>
    </message>
    <message>
        <source>%1; this backup was made by an older version and records no identity of its player, so it is used only on a library exactly as its deletion left it</source>
        <translation>%1; esta copia de seguridad la hizo una versión anterior y no registra la identidad de su reproductor, así que solo se usa en una biblioteca exactamente como la dejó su eliminación</translation>
    </message>
    <message numerus="yes">
        <source>this backup holds no audio files: only the databases can be put back, and %n tracks will come back without a file</source>
        <translation>
            <numerusform>esta copia de seguridad no contiene archivos de audio: solo se pueden restaurar las bases de datos, y %n pista volverá sin archivo</numerusform>
            <numerusform>esta copia de seguridad no contiene archivos de audio: solo se pueden restaurar las bases de datos, y %n pistas volverán sin archivo</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot record the undo&apos;s progress in the backup: %1</source>
        <translation>no se puede registrar el avance de la restauración en la copia de seguridad: %1</translation>
    </message>
    <message>
        <source>this backup holds no audio files; undoing it restores only the databases, and only when you agree to that</source>
        <translation>esta copia de seguridad no contiene archivos de audio; deshacerla solo restaura las bases de datos, y solo si usted lo acepta</translation>
    </message>
    <message>
        <source>the player&apos;s %1 is in use by another program (it has a journal or log beside it)</source>
        <translation>el archivo %1 del reproductor lo está usando otro programa (tiene un diario o registro al lado)</translation>
    </message>
    <message>
        <source>%1; the undo stopped part-way: %2</source>
        <translation>%1; la restauración se detuvo a medias: %2</translation>
    </message>
    <message>
        <source>stopped before anything was written</source>
        <translation>detenida antes de escribir nada</translation>
    </message>
    <message>
        <source>cancelled before the player&apos;s library was changed</source>
        <translation>cancelada antes de cambiar la biblioteca del reproductor</translation>
    </message>
    <message>
        <source>cancelled; the player&apos;s library was not changed</source>
        <translation>cancelada; la biblioteca del reproductor no se cambió</translation>
    </message>
    <message>
        <source>stopped while putting files back</source>
        <translation>detenida mientras se restauraban los archivos</translation>
    </message>
    <message>
        <source>stopped after the files were put back</source>
        <translation>detenida después de restaurar los archivos</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>cancelada</translation>
    </message>
    <message>
        <source>stopped while putting the databases back</source>
        <translation>detenida mientras se restauraban las bases de datos</translation>
    </message>
    <message>
        <source>stopped before the backup was marked as undone</source>
        <translation>detenida antes de marcar la copia de seguridad como deshecha</translation>
    </message>
    <message>
        <source>the player&apos;s library has changed since this deletion; undoing it would lose those changes</source>
        <translation>la biblioteca del reproductor ha cambiado desde esta eliminación; deshacerla perdería esos cambios</translation>
    </message>
    <message>
        <source>run it again to finish it</source>
        <translation>vuelva a ejecutarla para terminarla</translation>
    </message>
</context>
<context>
    <name>DesktopCopyLine</name>
    <message>
        <source>The computer&apos;s copy of this library could not be read.</source>
        <translation>No se pudo leer la copia de esta biblioteca del ordenador.</translation>
    </message>
    <message numerus="yes">
        <source>The computer&apos;s copy of this library lists %Ln of the checked tracks; syncing will bring them back without their files.</source>
        <translation>
            <numerusform>La copia de esta biblioteca del ordenador enumera %Ln de las pistas marcadas; al sincronizar volverá sin su archivo.</numerusform>
            <numerusform>La copia de esta biblioteca del ordenador enumera %Ln de las pistas marcadas; al sincronizar volverán sin sus archivos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The computer&apos;s copy of this library lists %Ln tracks that the player&apos;s library does not have.</source>
        <translation>
            <numerusform>La copia de esta biblioteca del ordenador enumera %Ln pista que la biblioteca del reproductor no tiene.</numerusform>
            <numerusform>La copia de esta biblioteca del ordenador enumera %Ln pistas que la biblioteca del reproductor no tiene.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>It lists %Ln tracks that the player&apos;s library does not have.</source>
        <translation>
            <numerusform>Enumera %Ln pista que la biblioteca del reproductor no tiene.</numerusform>
            <numerusform>Enumera %Ln pistas que la biblioteca del reproductor no tiene.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The computer&apos;s copy of this library lists %Ln of the deleted tracks; syncing will bring them back without their files. Delete them in the desktop music application too.</source>
        <translation>
            <numerusform>La copia de esta biblioteca del ordenador enumera %Ln de las pistas eliminadas; al sincronizar volverá sin su archivo. Elimínela también en la aplicación de música del ordenador.</numerusform>
            <numerusform>La copia de esta biblioteca del ordenador enumera %Ln de las pistas eliminadas; al sincronizar volverán sin sus archivos. Elimínelas también en la aplicación de música del ordenador.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DesktopFiles</name>
    <message>
        <source>The track could not be played: this desktop has no program set to open its file.</source>
        <translation>No se pudo reproducir la pista: este escritorio no tiene ningún programa configurado para abrir su archivo.</translation>
    </message>
    <message>
        <source>The file manager could not show the track&apos;s file.</source>
        <translation>El gestor de archivos no pudo mostrar el archivo de la pista.</translation>
    </message>
    <message>
        <source>The track&apos;s folder could not be opened: this desktop has no program set to open folders.</source>
        <translation>No se pudo abrir la carpeta de la pista: este escritorio no tiene ningún programa configurado para abrir carpetas.</translation>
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
        <translation>no se puede leer la biblioteca del reproductor: %1 no es un archivo</translation>
    </message>
    <message>
        <source>cannot read the player&apos;s library: %1</source>
        <translation>no se puede leer la biblioteca del reproductor: %1</translation>
    </message>
    <message>
        <source>cannot read the play counts in %1; every copy counts as never played</source>
        <translation>no se pueden leer los recuentos de reproducciones en %1; cada copia cuenta como nunca reproducida</translation>
    </message>
    <message>
        <source>cannot read the file locations in %1; no track has a file</source>
        <translation>no se pueden leer las ubicaciones de los archivos en %1; ninguna pista tiene archivo</translation>
    </message>
    <message>
        <source>cannot delete: the play counts in %1 cannot be read</source>
        <translation>no se puede eliminar: los recuentos de reproducciones en %1 no se pueden leer</translation>
    </message>
    <message>
        <source>cannot delete: the file locations in %1 cannot be read</source>
        <translation>no se puede eliminar: las ubicaciones de los archivos en %1 no se pueden leer</translation>
    </message>
    <message>
        <source>cannot delete: %1 cannot be written</source>
        <translation>no se puede eliminar: no se puede escribir en %1</translation>
    </message>
</context>
<context>
    <name>DuplicateSearch</name>
    <message>
        <source>%1 duplicates, %2 losts found.</source>
        <translation>Duplicados: %1, pistas perdidas: %2.</translation>
    </message>
</context>
<context>
    <name>ExportCommand</name>
    <message>
        <source>Export List</source>
        <translation>Exportar lista</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>The list could not be written to “%1”.</source>
        <translation>No se pudo escribir la lista en «%1».</translation>
    </message>
    <message>
        <source>The list was saved to:</source>
        <translation>La lista se guardó en:</translation>
    </message>
</context>
<context>
    <name>FileKeptReason</name>
    <message>
        <source>outside the music folder</source>
        <translation>fuera de la carpeta de música</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>shared with a track that stays</source>
        <translation>compartido con una pista que se queda</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>no existe</translation>
    </message>
    <message>
        <source>could not be removed</source>
        <translation>no se pudo eliminar</translation>
    </message>
    <message>
        <source>its track was not deleted</source>
        <translation>su pista no se eliminó</translation>
    </message>
    <message>
        <source>kept</source>
        <translation>conservado</translation>
    </message>
</context>
<context>
    <name>FilterWindow</name>
    <message>
        <source>Match Criteria</source>
        <translation>Criterios de comparación</translation>
    </message>
    <message>
        <source>Tracks are duplicates when they have the same:</source>
        <translation>Las pistas son duplicadas cuando tienen igual:</translation>
    </message>
    <message>
        <source>&amp;Title</source>
        <translation>&amp;Título</translation>
    </message>
    <message>
        <source>&amp;Artist</source>
        <translation>&amp;Artista</translation>
    </message>
    <message>
        <source>Al&amp;bum</source>
        <translation>Ál&amp;bum</translation>
    </message>
    <message>
        <source>File &amp;extension</source>
        <translation>&amp;Extensión de archivo</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opciones:</translation>
    </message>
    <message>
        <source>&amp;Ignore case, spacing and punctuation</source>
        <translation>&amp;No distinguir mayúsculas, espacios ni puntuación</translation>
    </message>
    <message>
        <source>Also drops version labels such as &quot;(Remastered 2009)&quot; or &quot;(feat. …)&quot;; &quot;(Live)&quot;, &quot;(Remix)&quot; and the like still count</source>
        <translation>También descarta etiquetas de versión como «(Remastered 2009)» o «(feat. …)»; «(Live)», «(Remix)» y similares siguen contando</translation>
    </message>
    <message>
        <source>Same &amp;length (within 2 s)</source>
        <translation>Misma &amp;duración (con 2 s de margen)</translation>
    </message>
    <message>
        <source>Same &amp;sound</source>
        <translation>Mismo &amp;sonido</translation>
    </message>
    <message>
        <source>Compares the audio of the copies and splits those that sound different; reads a part of each file</source>
        <translation>Compara el sonido de las copias y separa las que suenan distinto; lee una parte de cada archivo</translation>
    </message>
    <message>
        <source>Find copies under other &amp;names</source>
        <translation>Buscar copias con otros &amp;nombres</translation>
    </message>
    <message>
        <source>Groups every track by its audio alone, whatever its title, artist or album; only copies of about the same length are compared</source>
        <translation>Agrupa cada pista solo por su sonido, sea cual sea su título, artista o álbum; solo se comparan copias de duración parecida</translation>
    </message>
    <message>
        <source>&amp;Keep the copy:</source>
        <translation>&amp;Conservar la copia:</translation>
    </message>
    <message>
        <source>Which copy of each group stays unchecked; ties go to the most played, then the earliest added</source>
        <translation>Qué copia de cada grupo queda sin marcar; en caso de empate, la más reproducida y luego la añadida primero</translation>
    </message>
    <message>
        <source>Most played</source>
        <translation>La más reproducida</translation>
    </message>
    <message>
        <source>Best quality</source>
        <translation>La de mejor calidad</translation>
    </message>
    <message>
        <source>Highest rated</source>
        <translation>La mejor valorada</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>LibraryCheck</name>
    <message>
        <source>it cannot be checked</source>
        <translation>no se puede comprobar</translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation>no se puede abrir</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %Ln more</source>
        <translation>
            <numerusform>%1 y %Ln más</numerusform>
            <numerusform>%1 y %Ln más</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LoadReport</name>
    <message>
        <source>The player&apos;s library has an unfinished change from an interrupted write; it is shown as it was before that change.</source>
        <translation>La biblioteca del reproductor tiene un cambio sin terminar de una escritura interrumpida; se muestra como estaba antes de ese cambio.</translation>
    </message>
</context>
<context>
    <name>LoadRun</name>
    <message>
        <source>cannot read the player&apos;s library: %1</source>
        <translation>no se puede leer la biblioteca del reproductor: %1</translation>
    </message>
    <message>
        <source>the player&apos;s library is damaged or is not a library database: %1 has no item table</source>
        <translation>la biblioteca del reproductor está dañada o no es una base de datos de biblioteca: %1 no tiene tabla item</translation>
    </message>
    <message>
        <source>the player&apos;s library is damaged or is not a library database: %1</source>
        <translation>la biblioteca del reproductor está dañada o no es una base de datos de biblioteca: %1</translation>
    </message>
    <message>
        <source>the player&apos;s library is damaged: cannot read %1 (table %2 in %3): %4</source>
        <translation>la biblioteca del reproductor está dañada: no se puede leer %1 (tabla %2 en %3): %4</translation>
    </message>
    <message>
        <source>the music folders</source>
        <translation>las carpetas de música</translation>
    </message>
    <message>
        <source>the file locations</source>
        <translation>las ubicaciones de los archivos</translation>
    </message>
    <message>
        <source>the genres</source>
        <translation>los géneros</translation>
    </message>
    <message>
        <source>the file kinds</source>
        <translation>los tipos de archivo</translation>
    </message>
    <message>
        <source>the tracks</source>
        <translation>las pistas</translation>
    </message>
    <message>
        <source>the audio formats</source>
        <translation>los formatos de audio</translation>
    </message>
    <message>
        <source>the play counts</source>
        <translation>los recuentos de reproducciones</translation>
    </message>
    <message>
        <source>table %1</source>
        <translation>la tabla %1</translation>
    </message>
    <message>
        <source>the player&apos;s library is in use by another program</source>
        <translation>otro programa está usando la biblioteca del reproductor</translation>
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
        <translation>&amp;Reproductor:</translation>
    </message>
    <message>
        <source>Waiting for a player…</source>
        <translation>Esperando un reproductor…</translation>
    </message>
    <message>
        <source>Load the player again and search it for duplicates (Ctrl+R)</source>
        <translation>Cargar de nuevo el reproductor y buscar duplicados (Ctrl+R)</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Recargar</translation>
    </message>
    <message>
        <source>Delete every checked track from the player (Delete)</source>
        <translation>Eliminar del reproductor cada pista marcada (Supr)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Tracks</source>
        <translation>&amp;Pistas</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>&amp;Open Device Folder…</source>
        <translation>&amp;Abrir carpeta de dispositivo…</translation>
    </message>
    <message>
        <source>Use a folder that holds a player&apos;s files, as if the player had just been mounted there</source>
        <translation>Usar una carpeta que contiene los archivos de un reproductor, como si el reproductor se acabara de montar allí</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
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
        <translation>&amp;Eliminar las pistas marcadas</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>&amp;Export List…</source>
        <translation>E&amp;xportar lista…</translation>
    </message>
    <message>
        <source>Write the tracks of the table, with their marks, to a CSV file</source>
        <translation>Escribir las pistas de la tabla, con sus marcas, en un archivo CSV</translation>
    </message>
    <message>
        <source>Ctrl+Shift+E</source>
        <translation>Ctrl+Shift+E</translation>
    </message>
    <message>
        <source>&amp;Match Criteria…</source>
        <translation>&amp;Criterios de comparación…</translation>
    </message>
    <message>
        <source>Choose again which fields make two tracks the same, and search again</source>
        <translation>Elegir de nuevo qué campos hacen iguales dos pistas, y buscar otra vez</translation>
    </message>
    <message>
        <source>Ctrl+K</source>
        <translation>Ctrl+K</translation>
    </message>
    <message>
        <source>Mark &amp;Automatically</source>
        <translation>Marcar &amp;automáticamente</translation>
    </message>
    <message>
        <source>Check every copy but the one to keep of each group, as the search did</source>
        <translation>Marcar cada copia de cada grupo salvo la que se conserva, como hizo la búsqueda</translation>
    </message>
    <message>
        <source>U&amp;nmark All</source>
        <translation>&amp;Desmarcar todo</translation>
    </message>
    <message>
        <source>&amp;Invert Marks of Selected Tracks</source>
        <translation>&amp;Invertir las marcas de las pistas seleccionadas</translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation>Ctrl+I</translation>
    </message>
    <message>
        <source>&amp;Keep This Copy</source>
        <translation>C&amp;onservar esta copia</translation>
    </message>
    <message>
        <source>Keep the selected copy and check every other copy of its group</source>
        <translation>Conservar la copia seleccionada y marcar todas las demás copias de su grupo</translation>
    </message>
    <message>
        <source>Ctrl+Shift+K</source>
        <translation>Ctrl+Shift+K</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Reproducir</translation>
    </message>
    <message>
        <source>Open the track&apos;s file with the desktop&apos;s player</source>
        <translation>Abrir el archivo de la pista con el reproductor del escritorio</translation>
    </message>
    <message>
        <source>Show in &amp;Folder</source>
        <translation>Mostrar en la &amp;carpeta</translation>
    </message>
    <message>
        <source>&amp;Copy Location</source>
        <translation>Copiar la &amp;ubicación</translation>
    </message>
    <message>
        <source>Ctrl+Shift+C</source>
        <translation>Ctrl+Shift+C</translation>
    </message>
    <message>
        <source>&amp;Undo Last Deletion</source>
        <translation>&amp;Deshacer la última eliminación</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;About Sorrel</source>
        <translation>&amp;Acerca de Sorrel</translation>
    </message>
</context>
<context>
    <name>MsgBox</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>PlayerFileCheck</name>
    <message numerus="yes">
        <source>%Ln files (%1) on the player belong to no track</source>
        <translation>
            <numerusform>%Ln archivo (%1) del reproductor no pertenece a ninguna pista</numerusform>
            <numerusform>%Ln archivos (%1) del reproductor no pertenecen a ninguna pista</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlayerFolder</name>
    <message>
        <source>The folder “%1” does not exist.</source>
        <translation>La carpeta «%1» no existe.</translation>
    </message>
    <message>
        <source>no such folder: %1</source>
        <translation>no existe la carpeta: %1</translation>
    </message>
    <message>
        <source>“%1” is not a folder.</source>
        <translation>«%1» no es una carpeta.</translation>
    </message>
    <message>
        <source>not a folder: %1</source>
        <translation>no es una carpeta: %1</translation>
    </message>
    <message>
        <source>The folder “%1” does not hold a player: it has no iPod_Control folder.</source>
        <translation>La carpeta «%1» no contiene un reproductor: no tiene carpeta iPod_Control.</translation>
    </message>
    <message>
        <source>%1 holds no player: there is no iPod_Control folder in it</source>
        <translation>%1 no contiene ningún reproductor: no hay carpeta iPod_Control dentro</translation>
    </message>
    <message>
        <source>The folder “%1” does not hold a supported player: it has no library database (%2).</source>
        <translation>La carpeta «%1» no contiene un reproductor compatible: no tiene base de datos de biblioteca (%2).</translation>
    </message>
    <message>
        <source>%1 holds no supported player: there is no %2</source>
        <translation>%1 no contiene ningún reproductor compatible: no hay %2</translation>
    </message>
    <message>
        <source>This player keeps its library only in iTunesDB, which Sorrel does not edit.</source>
        <translation>Este reproductor guarda su biblioteca solo en iTunesDB, que Sorrel no edita.</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Loading iPod tracks...</source>
        <translation>Cargando las pistas del iPod…</translation>
    </message>
    <message>
        <source>Waiting for another program to release the player&apos;s library…</source>
        <translation>Esperando a que otro programa libere la biblioteca del reproductor…</translation>
    </message>
    <message>
        <source>Deleting checked tracks...</source>
        <translation>Eliminando las pistas marcadas…</translation>
    </message>
    <message>
        <source>Removing files...</source>
        <translation>Eliminando los archivos…</translation>
    </message>
    <message>
        <source>Removing unlisted files...</source>
        <translation>Eliminando los archivos no registrados…</translation>
    </message>
    <message>
        <source>Finding duplicates and losts...</source>
        <translation>Buscando duplicados y pistas perdidas…</translation>
    </message>
    <message>
        <source>Sorting duplicates...</source>
        <translation>Ordenando los duplicados…</translation>
    </message>
    <message>
        <source>Checking tracks should be deleted....</source>
        <translation>Marcando las pistas que se deben eliminar…</translation>
    </message>
    <message>
        <source>  Finding duplicated and lost tracks...</source>
        <translation>  Buscando pistas duplicadas y perdidas…</translation>
    </message>
    <message>
        <source>Backing up the player&apos;s library...</source>
        <translation>Haciendo una copia de seguridad de la biblioteca del reproductor…</translation>
    </message>
    <message>
        <source>Undoing the deletion...</source>
        <translation>Deshaciendo la eliminación…</translation>
    </message>
    <message>
        <source>Comparing the sound of %1 copies…</source>
        <translation>Comparando el sonido de %1 copias…</translation>
    </message>
    <message>
        <source>Canceling...</source>
        <translation>Cancelando...</translation>
    </message>
</context>
<context>
    <name>ReviewRows</name>
    <message>
        <source>unknown quality</source>
        <translation>calidad desconocida</translation>
    </message>
    <message numerus="yes">
        <source>%n stars</source>
        <translation>
            <numerusform>%n estrella</numerusform>
            <numerusform>%n estrellas</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 of 100</source>
        <translation>%1 de 100</translation>
    </message>
    <message>
        <source>sounds %1% like the kept copy</source>
        <translation>suena un %1 % como la copia conservada</translation>
    </message>
    <message>
        <source>sound not compared: %1</source>
        <translation>sonido no comparado: %1</translation>
    </message>
    <message>
        <source>file missing</source>
        <translation>falta el archivo</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln tracks checked</source>
        <translation>
            <numerusform>%1 de %Ln pista marcada</numerusform>
            <numerusform>%1 de %Ln pistas marcadas</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 to free</source>
        <translation>%1 por liberar</translation>
    </message>
    <message numerus="yes">
        <source>%Ln groups</source>
        <translation>
            <numerusform>%Ln grupo</numerusform>
            <numerusform>%Ln grupos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln songs would lose every copy</source>
        <translation>
            <numerusform>%Ln canción perdería todas sus copias</numerusform>
            <numerusform>%Ln canciones perderían todas sus copias</numerusform>
        </translation>
    </message>
    <message>
        <source>kept: the only copy with its file</source>
        <translation>conservada: la única copia con su archivo</translation>
    </message>
    <message>
        <source>kept: best quality (%1; the others %2)</source>
        <translation>conservada: mejor calidad (%1; las demás %2)</translation>
    </message>
    <message>
        <source>kept: highest rated (%1)</source>
        <translation>conservada: la mejor valorada (%1)</translation>
    </message>
    <message>
        <source>kept: first listed (tie)</source>
        <translation>conservada: la primera de la lista (empate)</translation>
    </message>
    <message>
        <source>kept: earliest added (%1)</source>
        <translation>conservada: la añadida primero (%1)</translation>
    </message>
    <message>
        <source>kept: most plays (%1)</source>
        <translation>conservada: la más reproducida (%1)</translation>
    </message>
</context>
<context>
    <name>TextReport</name>
    <message>
        <source>MARK</source>
        <translation>MARCA</translation>
    </message>
    <message>
        <source>TITLE</source>
        <translation>TÍTULO</translation>
    </message>
    <message>
        <source>ARTIST</source>
        <translation>ARTISTA</translation>
    </message>
    <message>
        <source>ALBUM</source>
        <translation>ÁLBUM</translation>
    </message>
    <message>
        <source>EXT</source>
        <translation>EXT</translation>
    </message>
    <message>
        <source>PLAYS</source>
        <translation>REPROD.</translation>
    </message>
    <message>
        <source>ADDED</source>
        <translation>AÑADIDA</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>TAMAÑO</translation>
    </message>
    <message>
        <source>LOCATION</source>
        <translation>UBICACIÓN</translation>
    </message>
    <message>
        <source>lost</source>
        <translation>perdida</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>eliminar</translation>
    </message>
    <message>
        <source>keep</source>
        <translation>conservar</translation>
    </message>
    <message>
        <source>title</source>
        <translation>título</translation>
    </message>
    <message>
        <source>artist</source>
        <translation>artista</translation>
    </message>
    <message>
        <source>album</source>
        <translation>álbum</translation>
    </message>
    <message>
        <source>file extension</source>
        <translation>extensión de archivo</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>the last of a list</comment>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>within a list</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, ignoring case, spacing and punctuation</source>
        <translation>%1, sin distinguir mayúsculas, espacios ni puntuación</translation>
    </message>
    <message>
        <source>%1, with the same length (within 2 s)</source>
        <translation>%1, con la misma duración (con 2 s de margen)</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(sin nombre)</translation>
    </message>
    <message>
        <source>Player: %1 at %2</source>
        <translation>Reproductor: %1 en %2</translation>
    </message>
    <message numerus="yes">
        <source>Matching on %1; %n tracks loaded.</source>
        <translation>
            <numerusform>Comparando por %1; %n pista cargada.</numerusform>
            <numerusform>Comparando por %1; %n pistas cargadas.</numerusform>
        </translation>
    </message>
    <message>
        <source>Lost tracks, whose files are gone:</source>
        <translation>Pistas perdidas, cuyos archivos han desaparecido:</translation>
    </message>
    <message>
        <source>The music folder %1/iPod_Control/Music could not be read (%2): no file was checked.</source>
        <translation>No se pudo leer la carpeta de música %1/iPod_Control/Music (%2): no se ha comprobado ningún archivo.</translation>
    </message>
    <message>
        <source>PATH</source>
        <translation>RUTA</translation>
    </message>
    <message>
        <source>Unlisted files, which no track names:</source>
        <translation>Archivos no registrados, que ninguna pista nombra:</translation>
    </message>
    <message>
        <source>WHY</source>
        <translation>MOTIVO</translation>
    </message>
    <message>
        <source>Left alone:</source>
        <translation>Sin tocar:</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a reason and its detail</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 duplicates, %2 losts found.</source>
        <translation>Duplicados: %1, pistas perdidas: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%2 bytes)</source>
        <translation>
            <numerusform>%1 (%2 byte)</numerusform>
            <numerusform>%1 (%2 bytes)</numerusform>
        </translation>
    </message>
    <message>
        <source>the sound alone, copies of about the same length</source>
        <translation>el sonido solo, copias de aproximadamente la misma duración</translation>
    </message>
    <message>
        <source>%1, sounding the same</source>
        <translation>%1, con el mismo sonido</translation>
    </message>
    <message>
        <source>%1, keeping the best sounding copy</source>
        <translation>%1, conservando la copia que mejor suena</translation>
    </message>
    <message>
        <source>%1, keeping the highest rated copy</source>
        <translation>%1, conservando la copia mejor valorada</translation>
    </message>
    <message>
        <source>No computer&apos;s copy of this library (iTunesCDB or iTunesDB) is on the player.</source>
        <translation>En el reproductor no hay ninguna copia de esta biblioteca del ordenador (iTunesCDB o iTunesDB).</translation>
    </message>
    <message>
        <source>The comparison of sound was cancelled: the groups are those of the names.</source>
        <translation>Se canceló la comparación del sonido: los grupos son los de los nombres.</translation>
    </message>
    <message>
        <source>Copies whose sound could not be compared, left in their groups:</source>
        <translation>Copias cuyo sonido no se pudo comparar, dejadas en sus grupos:</translation>
    </message>
    <message numerus="yes">
        <source>Desktop copy of the library: %Ln tracks.</source>
        <translation>
            <numerusform>Copia de la biblioteca del ordenador: %Ln pista.</numerusform>
            <numerusform>Copia de la biblioteca del ordenador: %Ln pistas.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TrackTableModel</name>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Artista</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Álbum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Añadida</translation>
    </message>
    <message>
        <source>Plays</source>
        <translation>Reprod.</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Valoración</translation>
    </message>
    <message>
        <source>Ext</source>
        <translation>Ext.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Genre</source>
        <translation>Género</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Calidad</translation>
    </message>
</context>
<context>
    <name>UndoCommand</name>
    <message>
        <source>No player is selected.</source>
        <translation>No hay ningún reproductor seleccionado.</translation>
    </message>
    <message>
        <source>the player</source>
        <translation>el reproductor</translation>
    </message>
    <message>
        <source>“%1”</source>
        <comment>a player&apos;s name</comment>
        <translation>«%1»</translation>
    </message>
    <message>
        <source>There is no deletion to undo on %1.</source>
        <translation>No hay ninguna eliminación que deshacer en %1.</translation>
    </message>
    <message>
        <source>Undo puts the library back as it was before the deletion; any other change made to it since is lost.</source>
        <translation>Deshacer deja la biblioteca como estaba antes de la eliminación; cualquier otro cambio hecho desde entonces se pierde.</translation>
    </message>
    <message>
        <source>This backup holds no copies of the removed files: only the library can be put back.</source>
        <translation>Esta copia de seguridad no contiene copias de los archivos quitados: solo se puede restaurar la biblioteca.</translation>
    </message>
    <message numerus="yes">
        <source>%n tracks come back without its file and will show as lost.</source>
        <translation>
            <numerusform>%n pista vuelve sin su archivo y aparecerá como perdida.</numerusform>
            <numerusform>%n pistas vuelven sin sus archivos y aparecerán como perdidas.</numerusform>
        </translation>
    </message>
    <message>
        <source>The undo stopped part-way: run it again to finish it.</source>
        <translation>La operación de deshacer se detuvo a medias: ejecútela de nuevo para terminarla.</translation>
    </message>
    <message>
        <source>The deletion could not be undone.</source>
        <translation>No se pudo deshacer la eliminación.</translation>
    </message>
    <message>
        <source>The last deletion cannot be undone.</source>
        <translation>La última eliminación no se puede deshacer.</translation>
    </message>
</context>
<context>
    <name>UnlistedFilesCommand</name>
    <message>
        <source>Remove Unlisted Files</source>
        <translation>Quitar archivos no registrados</translation>
    </message>
    <message>
        <source>No track names these files, so the player can never play them. Folders, links and anything outside iPod_Control/Music are left alone.</source>
        <translation>Ninguna pista nombra estos archivos, así que el reproductor nunca puede reproducirlos. Las carpetas, los enlaces y todo lo que está fuera de iPod_Control/Music no se tocan.</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>No file was removed: %1</source>
        <translation>No se quitó ningún archivo: %1</translation>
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
            <numerusform>… y %Ln más</numerusform>
            <numerusform>… y %Ln más</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln files were removed (%2). Kept:</source>
        <translation>
            <numerusform>Se quitaron %1 de %Ln archivo (%2). Conservados:</numerusform>
            <numerusform>Se quitaron %1 de %Ln archivos (%2). Conservados:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UnlistedFilesLine</name>
    <message numerus="yes">
        <source>Remove %Ln files (%1) that belong to no track from the player?</source>
        <translation>
            <numerusform>¿Quitar del reproductor %Ln archivo (%1) que no pertenece a ninguna pista?</numerusform>
            <numerusform>¿Quitar del reproductor %Ln archivos (%1) que no pertenecen a ninguna pista?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VolumeEject</name>
    <message>
        <source>Cannot eject %1: there is no such folder.</source>
        <translation>No se puede expulsar %1: esa carpeta no existe.</translation>
    </message>
    <message>
        <source>Cannot eject %1: it holds no player (there is no iPod_Control folder in it).</source>
        <translation>No se puede expulsar %1: no contiene ningún reproductor (no hay carpeta iPod_Control dentro).</translation>
    </message>
    <message>
        <source>Cannot eject %1: its data could not be written out: %2.</source>
        <translation>No se puede expulsar %1: no se pudieron escribir sus datos: %2.</translation>
    </message>
    <message>
        <source>Cannot eject %1: the mount table %2 cannot be read.</source>
        <translation>No se puede expulsar %1: no se puede leer la tabla de montajes %2.</translation>
    </message>
    <message>
        <source>There is nothing to eject: %1 is a folder that holds a copy of a player, not a player&apos;s own volume. Its files have been written to disk.</source>
        <translation>No hay nada que expulsar: %1 es una carpeta que contiene una copia de un reproductor, no el volumen propio de un reproductor. Sus archivos se han escrito en el disco.</translation>
    </message>
    <message>
        <source>Its data has been written to the player; to unmount it, run: %1</source>
        <translation>Sus datos se han escrito en el reproductor; para desmontarlo, ejecute: %1</translation>
    </message>
    <message>
        <source>Cannot eject %1: UDisks2, the service that ejects drives, cannot be reached (%2).</source>
        <translation>No se puede expulsar %1: no se puede contactar con UDisks2, el servicio que expulsa las unidades (%2).</translation>
    </message>
    <message>
        <source>Sorrel cannot eject %1 because the service that ejects drives is not running; its data has been written to the player, and this command unmounts it:</source>
        <translation>Sorrel no puede expulsar %1 porque el servicio que expulsa las unidades no está en marcha; sus datos se han escrito en el reproductor, y esta orden lo desmonta:</translation>
    </message>
    <message>
        <source>Cannot eject %1: UDisks2, which ejects the drives the desktop mounts, does not manage it (it was mounted by hand or by another program).</source>
        <translation>No se puede expulsar %1: UDisks2, que expulsa las unidades que monta el escritorio, no lo gestiona (se montó a mano o con otro programa).</translation>
    </message>
    <message>
        <source>Sorrel cannot eject %1 because it was mounted by hand or by another program; its data has been written to the player, and this command unmounts it:</source>
        <translation>Sorrel no puede expulsar %1 porque se montó a mano o con otro programa; sus datos se han escrito en el reproductor, y esta orden lo desmonta:</translation>
    </message>
    <message>
        <source>%1 could not be unmounted: %2. To unmount it as the administrator, run: %3</source>
        <translation>No se pudo desmontar %1: %2. Para desmontarlo como administrador, ejecute: %3</translation>
    </message>
    <message>
        <source>%1 could not be unmounted without the administrator&apos;s rights; this command unmounts it as the administrator:</source>
        <translation>No se pudo desmontar %1 sin permisos de administrador; esta orden lo desmonta como administrador:</translation>
    </message>
    <message>
        <source>%1 could not be unmounted: %2. Close what uses files on it and try again.</source>
        <translation>No se pudo desmontar %1: %2. Cierre lo que use archivos en él y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>%1 could not be unmounted: close what uses files on it and try again.</source>
        <translation>No se pudo desmontar %1: cierre lo que use archivos en él y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>%1 has been unmounted and can now be unplugged.</source>
        <translation>%1 se ha desmontado y ya se puede desconectar.</translation>
    </message>
    <message>
        <source>%1 has been unmounted and can now be unplugged, but its drive could not be powered off: %2.</source>
        <translation>%1 se ha desmontado y ya se puede desconectar, pero no se pudo apagar su unidad: %2.</translation>
    </message>
    <message>
        <source>%1 has been unmounted and can now be unplugged, but its drive could not be powered off.</source>
        <translation>%1 se ha desmontado y ya se puede desconectar, pero no se pudo apagar su unidad.</translation>
    </message>
    <message>
        <source>%1 has been ejected and can now be unplugged.</source>
        <translation>%1 se ha expulsado y ya se puede desconectar.</translation>
    </message>
</context>
<context>
    <name>sorrel::AppController</name>
    <message>
        <source>Open Device Folder</source>
        <translation>Abrir carpeta de dispositivo</translation>
    </message>
    <message>
        <source>No Device</source>
        <translation>Ningún dispositivo</translation>
    </message>
    <message>
        <source>No checked track to be deleted.</source>
        <translation>No hay ninguna pista marcada para eliminar.</translation>
    </message>
    <message>
        <source>Ejecting “%1”...</source>
        <translation>Expulsando «%1»...</translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>n/d</translation>
    </message>
    <message>
        <source>The player “%1” could not be loaded: %2.</source>
        <translation>No se pudo cargar el reproductor «%1»: %2.</translation>
    </message>
</context>
<context>
    <name>sorrel::DeletionBar</name>
    <message>
        <source>Deta&amp;ils…</source>
        <translation>Deta&amp;lles…</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>E&amp;xport List…</source>
        <translation>E&amp;xportar lista…</translation>
    </message>
    <message>
        <source>The deleted tracks that the computer&apos;s copy of the library still lists</source>
        <translation>Las pistas eliminadas que la copia de la biblioteca del ordenador todavía enumera</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Export the Deleted Tracks&apos; List</source>
        <translation>Exportar la lista de pistas eliminadas</translation>
    </message>
    <message>
        <source>Text, one a line (*.txt);;CSV (*.csv)</source>
        <translation>Texto, una por línea (*.txt);;CSV (*.csv)</translation>
    </message>
    <message>
        <source>The list could not be written to “%1”.</source>
        <translation>No se pudo escribir la lista en «%1».</translation>
    </message>
</context>
<context>
    <name>sorrel::DeletionDetailsWindow</name>
    <message>
        <source>Deletion Details</source>
        <translation>Detalles de la eliminación</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Artist</source>
        <translation>Artista</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Álbum</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Why it stayed</source>
        <translation>Por qué se quedó</translation>
    </message>
    <message>
        <source>Deleted tracks (%1)</source>
        <translation>Pistas eliminadas (%1)</translation>
    </message>
    <message>
        <source>Files that stayed on the player (%1)</source>
        <translation>Archivos que se quedaron en el reproductor (%1)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
</context>
<context>
    <name>sorrel::KeepFilesAction</name>
    <message>
        <source>Keep a cop&amp;y of removed files on this computer</source>
        <translation>Conservar una cop&amp;ia de los archivos quitados en este ordenador</translation>
    </message>
</context>
<context>
    <name>sorrel::LibraryBanner</name>
    <message>
        <source>D&amp;etails…</source>
        <translation>D&amp;etalles…</translation>
    </message>
    <message numerus="yes">
        <source>No duplicates among %Ln tracks.</source>
        <translation>
            <numerusform>No hay duplicados entre %Ln pista.</numerusform>
            <numerusform>No hay duplicados entre %Ln pistas.</numerusform>
        </translation>
    </message>
    <message>
        <source>Damaged Library</source>
        <translation>Biblioteca dañada</translation>
    </message>
    <message>
        <source>SQLite&apos;s check of %1 found: %2</source>
        <translation>La comprobación de %1 por SQLite encontró: %2</translation>
    </message>
    <message>
        <source>The player&apos;s library is damaged, so Sorrel will not delete from it.</source>
        <translation>La biblioteca del reproductor está dañada, así que Sorrel no eliminará nada de ella.</translation>
    </message>
</context>
<context>
    <name>sorrel::MainWindow</name>
    <message>
        <source>&amp;Player</source>
        <translation>&amp;Reproductor</translation>
    </message>
    <message>
        <source>&amp;Eject Player</source>
        <translation>E&amp;xpulsar el reproductor</translation>
    </message>
    <message>
        <source>Unmount the player and power it off, so that it can be unplugged</source>
        <translation>Desmontar el reproductor y apagarlo, para que se pueda desconectar</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Sorrel %1&lt;/h3&gt;&lt;p&gt;Finds the tracks that a music player mounted in disk mode holds more than once, and deletes the copies you check.&lt;/p&gt;&lt;p&gt;Sorrel is free software under the GNU General Public License, version 3 or later; see the LICENSE file that comes with it.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Sorrel %1&lt;/h3&gt;&lt;p&gt;Busca las pistas que un reproductor de música montado en modo disco contiene más de una vez, y elimina las copias que usted marca.&lt;/p&gt;&lt;p&gt;Sorrel es software libre bajo la Licencia Pública General de GNU, versión 3 o posterior; consulte el archivo LICENSE que lo acompaña.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Sorrel</source>
        <translation>Acerca de Sorrel</translation>
    </message>
</context>
<context>
    <name>sorrel::UndoCommand</name>
    <message>
        <source>Undo Last Deletion</source>
        <translation>Deshacer la última eliminación</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>&amp;Undo Last Deletion</source>
        <translation>&amp;Deshacer la última eliminación</translation>
    </message>
</context>
<context>
    <name>sorrel::UnlistedFilesBar</name>
    <message>
        <source>Re&amp;move Unlisted Files…</source>
        <translation>&amp;Quitar archivos no registrados…</translation>
    </message>
    <message>
        <source>Remove the files in the player&apos;s music folders that no track names; they take space and can never be played</source>
        <translation>Quitar los archivos de las carpetas de música del reproductor que ninguna pista nombra; ocupan espacio y nunca se pueden reproducir</translation>
    </message>
</context>
<context>
    <name>sorrel::WindowCommands</name>
    <message>
        <source>No player connected. Plug in a player in disk mode, or choose File → Open Device Folder…</source>
        <translation>No hay ningún reproductor conectado. Conecte un reproductor en modo disco o elija Archivo → Abrir carpeta de dispositivo…</translation>
    </message>
</context>
</TS>
