'''A stand-in for a file manager's org.freedesktop.FileManager1 service.

Parameters (all optional):
  showItemsError  [D-Bus error name, message] that ShowItems answers with
'''

BUS_NAME = 'org.freedesktop.FileManager1'
MAIN_OBJ = '/org/freedesktop/FileManager1'
MAIN_IFACE = 'org.freedesktop.FileManager1'
SYSTEM_BUS = False


def load(mock, parameters):
    error = parameters.get('showItemsError')
    code = ''
    if error:
        code = 'raise dbus.exceptions.DBusException(%r, name=%r)' % (error[1], error[0])
    mock.AddMethod(MAIN_IFACE, 'ShowItems', 'ass', '', code)
