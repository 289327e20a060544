// Test helpers.
#include "TestSupport.h"

#include <QFile>
#include <QFileDialog>
#include <QTimer>

#include "interpreter/Runner.h"

void LoadScript(std::string_view script) {
    ResetModuleState();
    BackBuffer().SetSize(512, 320);
    Registers[9] = 16711935;
    Script.SetText(script);
}

void RunScript(std::string_view script) {
    LoadScript(script);
    ScanHandlerLabels();
    NextLine = 0;
    Running = true;
    RunMain();
}

void FormTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    // Set before the window opens, as its "fonte.txt" is looked up here.
    TForm1::ExecutableFolder = dir.path();
    OpenWindow();
}

void FormTest::CloseWindow() { form.reset(); }

void FormTest::OpenWindow() {
    ResetModuleState();
    // The old window, if still held, would die only after the new one is built, so call
    // CloseWindow first.
    form = std::make_unique<TForm1>();
    form->show();
}

void FormTest::TearDown() {
    // Closing writes "fonte.txt", so the window goes while the folder is still set.
    form.reset();
    TForm1::ExecutableFolder.clear();
}

void FormTest::Run(const QString& script) {
    form->Fonte->setPlainText(script);
    // The same button stops a run, so it must read "run" here.
    form->Rodar->click();
}

void FormTest::WriteAutosave(const QByteArray& bytes) {
    QFile f(dir.filePath("fonte.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray FormTest::ReadAutosave() const {
    QFile f(dir.filePath("fonte.txt"));
    // A missing file and an empty one both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void FormTest::ChooseInDialog(QAbstractButton* button, const char* dialogName, const QString& path) {
    // Queued before the click, which may not return until the dialog closes.
    QTimer::singleShot(0, form.get(), [this, dialogName, path] {
        auto* dialog = form->findChild<QFileDialog*>(dialogName);
        ASSERT_TRUE(dialog) << dialogName;
        dialog->selectFile(path);
        // QFileDialog makes accept() protected; the virtual call through QDialog still reaches it.
        static_cast<QDialog*>(dialog)->accept();
    });
    button->click();
}

ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    qputenv(name, value);
}

ScopedEnv::~ScopedEnv() {
    // An empty value counts as set.
    if (had_) qputenv(name_, old_);
    else qunsetenv(name_);
}
