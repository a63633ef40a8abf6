#include "app/C_MelodeckApp.h"
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    C_MelodeckApp app(QApplication::arguments());
    return app.run();
}
