#pragma once
// A hook of the test build's program (never of the program users build): the scripts that drive
// it under Xvfb decide how long a run of the report lasts, instead of relying on a template that
// is slow on their machine. Given a folder, the hook keeps the file "running" in it while a run
// goes on, and holds every run at its next page while the file "hold" exists there; the program
// answers the author meanwhile, as during any long run.
#include <QString>

class TqvxReport;

class TRunHold
{
public:
    // An empty Folder makes a hook that does nothing.
    TRunHold(const QString &Folder, TqvxReport *Report);
    ~TRunHold();
    TRunHold(const TRunHold &) = delete;
    TRunHold &operator=(const TRunHold &) = delete;

private:
    QString FFolder;
    TqvxReport *FReport = nullptr;
};
