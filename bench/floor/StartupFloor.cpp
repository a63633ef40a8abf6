// The floor of the start-up benchmark: a Qt main window with an empty list
// view and nothing else. No program with a Qt window can start faster.
#include <QApplication>
#include <QListView>
#include <QMainWindow>
#include <QStringListModel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* list = new QListView(&window);
    list->setModel(new QStringListModel(list));
    window.setCentralWidget(list);
    window.setWindowTitle(QStringLiteral("Floor"));
    window.resize(560, 420);
    window.show();
    return app.exec();
}
