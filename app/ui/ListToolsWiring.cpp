/*
 * Answers the list tools' host questions from the main window: whether the recent panel shows, and
 * whether start-up named a file rather than a folder.
 */
#include "app/ui/ListToolsWiring.h"
#include "app/ui/MainWindow.h"
#include <QFileInfo>

ListToolsWiring::ListToolsWiring(MainWindow& window) : m_window(window) {}

bool ListToolsWiring::recentPanelShown() const
{
    return m_window.recentPanelShown();
}

bool ListToolsWiring::startedWithFile() const
{
    const QString& argument = m_window.startupArgument();
    return !argument.isEmpty() && !QFileInfo(argument).isDir();
}
