// A stand-in for Qt's Wayland platform plugin, for tests of programs that ask
// whether this Qt has one: it carries the plugin's description (its
// interface and its name), which is all that is read of it, and is never
// loaded.

#include <QObject>

class StandInWaylandPlatform : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                      "StandInWaylandPlatform.json")
};

#include "StandInWaylandPlatform.moc"
