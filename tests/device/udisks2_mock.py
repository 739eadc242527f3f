'''A stand-in for the UDisks2 service: one drive with one partition and its file system.

Parameters (all optional):
  mountPoints    the file system's mount points, a list of text
  device         the partition's device node, such as /dev/sdx1
  canPowerOff    whether the drive says it can be powered off (true)
  unmountError   [D-Bus error name, message] that Filesystem.Unmount answers with
  powerOffError  [D-Bus error name, message] that Drive.PowerOff answers with
  unmountSilent  whether Filesystem.Unmount never answers (false)
'''

import time

import dbus
from dbusmock.mockobject import objects

BUS_NAME = 'org.freedesktop.UDisks2'
MAIN_OBJ = '/org/freedesktop/UDisks2'
MAIN_IFACE = 'org.freedesktop.UDisks2.Manager'
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

DRIVE = '/org/freedesktop/UDisks2/drives/Apple_iPod_000A27001234'
BLOCK = '/org/freedesktop/UDisks2/block_devices/sdx1'


def byte_string(text):
    return dbus.ByteArray(text.encode('UTF-8') + b'\0')


def answer(error):
    def method(_self, _options):
        if error:
            raise dbus.exceptions.DBusException(error[1], name=error[0])
    return method


def silent(_self, _options):
    # Holds the stand-in's only thread: no answer comes until the test stops it.
    time.sleep(3600)


def load(mock, parameters):
    mock.AddProperties(MAIN_IFACE, {'Version': '2.9.4'})
    mock.AddObject(DRIVE, 'org.freedesktop.UDisks2.Drive',
                   {'Vendor': 'Apple', 'Model': 'iPod', 'Removable': True,
                    'CanPowerOff': parameters.get('canPowerOff', True)},
                   [('PowerOff', 'a{sv}', '', answer(parameters.get('powerOffError')))])
    mock.AddObject(BLOCK, 'org.freedesktop.UDisks2.Block',
                   {'Device': byte_string(parameters.get('device', '/dev/sdx1')),
                    'Drive': dbus.ObjectPath(DRIVE)},
                   [])
    mounts = [byte_string(path) for path in parameters.get('mountPoints', [])]
    block = objects[BLOCK]
    block.AddProperties('org.freedesktop.UDisks2.Filesystem',
                        {'MountPoints': dbus.Array(mounts, signature='ay')})
    block.AddMethod('org.freedesktop.UDisks2.Filesystem', 'Unmount', 'a{sv}', '',
                    silent if parameters.get('unmountSilent') else
                    answer(parameters.get('unmountError')))
