/*
 * Creates the Qt application first, then runs the player and returns its exit code.
 */
#include "app/ui/PlayerApplication.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    PlayerApplication app(QApplication::arguments());
    return app.run();
}
