#include "shell/form1.h"
#include "shell/windowsystem.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    shell::WindowSystemCheck windowSystem(argc, argv);
    QApplication app(argc, argv);
    windowSystem.passed();
    shell::setUpApplication();
    shell::Form1 form1;
    form1.show();
    return app.exec();
}
