<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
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
</TS>
