#pragma once

// bench_floor_dialog run beside the benchmark: started, then told over its
// stdin when to start and stop measuring, so that both measure the same
// stretch of time.
#include "ProcessLoad.h"

#include <QProcess>
#include <QStringList>

#include <optional>

class CBareDialogProcess {
public:
    // Starts the dialog and waits until it is shown and settled.
    explicit CBareDialogProcess(const QStringList& args);
    ~CBareDialogProcess();
    bool IsReady() const { return m_bReady; }
    // Both return once the dialog has been told.
    void Go();
    // What it used from Go() to now; nothing when it gave no figures.
    std::optional<CLoadRate> Stop();

private:
    void Tell(const char* pszCommand);

    QProcess m_process;
    bool m_bReady = false;
};
