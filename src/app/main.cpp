// The desktop program: data module, main window, window loop.
//
//   velmar [qualquer] [usuário|design]

#include <cstdlib>

#include <QApplication>

#include "data/DataModule.h"
#include "errors/ErrorHandler.h"
#include "procedures/ProcedureInstaller.h"
#include "procedures/SharedConnection.h"
#include "shell/CatalogueView.h"
#include "shell/FrmPrincipalRO.h"
#include "shell/MessageBoxMessages.h"
#include "shell/PackageInformation.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // 1. Application title.
    QApplication::setApplicationName("VELMAR");
    QApplication::setApplicationDisplayName("VELMAR");

    velmar::MessageBoxMessages messages;
    velmar::ErrorHandler handler(messages);
    velmar::ErrorHandler::install(&handler);
    handler.setEndProgram([] { std::exit(1); });

    // 2. The data module; it connects during the main window's creation.
    velmar::Tdm dm;
    handler.setReconnect([&dm] { dm.reopenConnection(); });

    // The first argument is not read; the second is the user's name.
    const QStringList args = app.arguments();
    const QString userName = args.value(2);

    // 3. The main window and its creation steps.
    velmar::TFrmPrincipalRO mainWindow(dm, messages, userName);
    mainWindow.setInstaller([&] {
        velmar::procedures::DataModuleConnection shared(dm);
        velmar::procedures::ProcedureInstaller(shared, messages).run();
    });
    mainWindow.initialise();
    // The catalogue pages, drawn for the exercise the creation read.
    velmar::CatalogueView catalogue(mainWindow, dm, messages);
    catalogue.draw();

    // 5. "design" shows the package information first.
    if (userName == "design") {
        velmar::PackageInformation info;
        info.setAttribute(Qt::WA_DeleteOnClose, false);
        info.exec();
    }

    // 6. Show the window and wait for the user.
    if (!mainWindow.prepareToShow()) return 0;
    return app.exec();
}
