// The desktop program: data module, main window, window loop.
//
//   velmar [qualquer] [usuário|design]      (velmar --help)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <QApplication>
#include <QTimer>

#include "app/Interrupts.h"
#include "core/Guard.h"
#include "core/OutputFile.h"
#include "core/RuntimeDirectory.h"
#include "core/Version.h"
#include "data/DataModule.h"
#include "errors/ErrorHandler.h"
#include "procedures/ProcedureInstaller.h"
#include "procedures/SharedConnection.h"
#include "shell/CatalogueView.h"
#include "shell/FrmPrincipalRO.h"
#include "shell/MessageBoxMessages.h"
#include "shell/PackageInformation.h"

namespace {

const char* const kHelp =
    "VELMAR " VELMAR_VERSION_TEXT ": anexos do Tribunal de Contas a partir do banco de dados do exercício.\n"
    "\n"
    "uso: velmar [qualquer] [usuário|design]\n"
    "     velmar --help | -h      esta ajuda\n"
    "     velmar --version        a versão do programa\n"
    "\n"
    "  O primeiro argumento não é lido; o segundo é o nome do usuário mostrado na barra de\n"
    "  status. Com \"design\" no lugar do usuário, a janela \"Package Information\" abre antes\n"
    "  da janela principal.\n"
    "\n"
    "  O programa lê o KLAV.INI do sistema de contabilidade para achar o banco de dados do\n"
    "  exercício e guarda as configurações de impressão no CONFIG.INI, ambos no diretório do\n"
    "  programa (o do executável, ou VELMAR_HOME), com o arquivo da conta do banco de dados.\n"
    "  F10 liga e desliga o modo SQL; Esc fecha o programa.\n"
    "\n"
    "  Sem janelas, pela linha de comando: velmar-cli --help\n";

// How long the window loop has to close everything after an interrupt before the process is
// ended without it (the program was busy outside the database and the loop).
constexpr auto kCloseGrace = std::chrono::seconds(10);

// After an interrupt the errors of the run that unwinds (its statement was cancelled) are
// not shown: the program is closing.
class InterruptAwareSink : public velmar::ErrorSink {
public:
    explicit InterruptAwareSink(velmar::ErrorSink& handler) : handler_(handler) {}
    void handle(std::exception_ptr error) noexcept override
    {
        if (velmar::interrupts::caughtSignal() == 0) handler_.handle(error);
    }

private:
    velmar::ErrorSink& handler_;
};

// On the window thread: every window closes as the user would close it, and every event
// loop ends, also that of a message box or dialog waiting for the user.
void closeOnInterrupt()
{
    QApplication::closeAllWindows();
    QCoreApplication::exit(velmar::interrupts::exitStatus());
}

// The end of an interrupted run, once the windows are closed; the data module detaches
// (rolling back what is open) as `main` returns.
int interruptedEnd()
{
    velmar::removePendingOutputFiles();
    std::fprintf(stderr, "%s\n", qUtf8Printable(velmar::interrupts::kCancelledText));
    return velmar::interrupts::exitStatus();
}

bool interrupted() { return velmar::interrupts::caughtSignal() != 0; }

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("velmar " VELMAR_VERSION_TEXT "\n", stdout);
            return 0;
        }
    }
    // Ctrl-C and SIGTERM: the running statement is cancelled, the windows close and the
    // program ends through its normal path with 130/143. Set before any thread starts.
    velmar::interrupts::install([] {
        if (QCoreApplication::instance())
            QMetaObject::invokeMethod(QCoreApplication::instance(), closeOnInterrupt, Qt::QueuedConnection);
        else
            velmar::interrupts::endNow();   // not started yet: nothing to close
        std::this_thread::sleep_for(kCloseGrace);
        velmar::interrupts::endNow();
    });
    velmar::ensureRuntimeDirectory();
    QApplication app(argc, argv);
    // 1. Application title.
    QApplication::setApplicationName("VELMAR");
    QApplication::setApplicationDisplayName("VELMAR");

    velmar::MessageBoxMessages messages;
    velmar::ErrorHandler handler(messages);
    InterruptAwareSink sink(handler);
    velmar::installErrorSink(&sink);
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
    if (interrupted()) return interruptedEnd();
    // The catalogue pages, drawn for the exercise the creation read.
    velmar::CatalogueView catalogue(mainWindow, dm, messages);
    catalogue.draw();

    // 5. "design" shows the package information first.
    if (userName == "design") {
        velmar::PackageInformation info;
        info.setAttribute(Qt::WA_DeleteOnClose, false);
        info.exec();
    }

    // The benchmark's start-up measure: with VELMAR_EXIT_WHEN_IDLE set, the program ends as
    // soon as it waits for the user (the shown main window, or a question before it).
    if (qEnvironmentVariableIsSet("VELMAR_EXIT_WHEN_IDLE"))
        QTimer::singleShot(0, [] {
            std::fputs("velmar: aguardando o usuário\n", stderr);
            std::fflush(stderr);
            std::_Exit(0);
        });

    // 6. Show the window and wait for the user.
    if (!mainWindow.prepareToShow()) return interrupted() ? interruptedEnd() : 0;
    if (interrupted()) return interruptedEnd();
    const int status = app.exec();
    return interrupted() ? interruptedEnd() : status;
}
