#pragma once
// How a window opens another: the main window implements this, so no folder
// depends on the shell.
class Form;
class QMdiArea;
class QWidget;

class FormHost {
public:
    virtual ~FormHost() = default;
    // Frames a new child window, places it, runs its load step and shows it.
    virtual void ShowChild(Form* form) = 0;
    // Restores an open child window when minimized and gives it the focus.
    virtual void ActivateChild(Form* form) = 0;
    virtual QWidget* MainWindow() = 0;
};

// What a host does inside its workspace: frame, place at 150, 150 twips, load, show;
// and bring an open child forward.
void ShowChildIn(QMdiArea* area, Form* form);
void ActivateChildIn(QMdiArea* area, Form* form);

FormHost* gFormHost();
void SetFormHost(FormHost* host);

// The open child window of a class, or null.
Form* FindChildForm(const char* className);

// The single-instance opening every window uses: an open window of the class is
// brought forward, otherwise a new one is created and shown. Returns the window.
template <typename T>
T* OpenForm()
{
    if (auto* open = static_cast<T*>(FindChildForm(T::staticMetaObject.className()))) {
        gFormHost()->ActivateChild(open);
        return open;
    }
    auto* form = new T();
    gFormHost()->ShowChild(form);
    return form;
}
