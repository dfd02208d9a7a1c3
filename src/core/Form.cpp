/*
 * Carries a child window from framing to closing and lets other code find it meanwhile.
 * ShowChildIn frames, places, loads and shows a form in that order, while ActivateChildIn brings
 * an open one forward. The "formLoaded" property, set by the constructor and cleared by
 * closeEvent, is what the lookups test, so a closed form whose object still exists is not found.
 * SetFormHost must run before OpenForm, which uses the host pointer untested.
 */
#include "core/Form.h"

#include "core/FormHost.h"
#include "platform/ChildWindow.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
FormHost* theHost = nullptr;
}

FormHost* gFormHost() { return theHost; }

void ShowChildIn(QMdiArea* area, Form* form)
{
    auto* frame = new ChildWindow(form, form->MinButton());
    // The program's own icon rather than the toolkit's logo in every title bar.
    frame->setWindowIcon(QApplication::windowIcon());
    area->addSubWindow(frame);
    // The frame takes its border only once it is polished inside the workspace;
    // a load step that places the window by its own width needs the final size.
    frame->ensurePolished();
    if (frame->layout())
        frame->layout()->activate();
    // Placed before loading, so a Form_Load that calls PlaceAt itself has the last word.
    form->PlaceAt(150, 150);
    form->Form_Load();
    frame->show();
    area->setActiveSubWindow(frame);
}

void ActivateChildIn(QMdiArea* area, Form* form)
{
    QMdiSubWindow* frame = form->frame();
    if (!frame)
        return;
    if (frame->isMinimized())
        frame->showNormal();
    area->setActiveSubWindow(frame);
    form->setFocus();
}
void SetFormHost(FormHost* host) { theHost = host; }

Form::Form(const QString& name, const QString& caption, int helpContextID, QWidget* parent)
    : QWidget(parent)
    , m_helpContextID(helpContextID)
{
    setObjectName(name);
    setWindowTitle(caption);
    setProperty("formLoaded", true);
}

void Form::PlaceAt(double leftTwips, double topTwips)
{
    QWidget* target = frame() ? static_cast<QWidget*>(frame()) : this;
    target->move(twips::ToPixelsX(leftTwips), twips::ToPixelsY(topTwips));
}

double Form::MainWindowWidthTwips()
{
    QWidget* main = gFormHost() ? gFormHost()->MainWindow() : nullptr;
    return main ? twips::FromPixelsX(main->frameGeometry().width()) : 0.0;
}

// Null until the form sits directly in a subwindow; PlaceAt and Unload then act on the form
// itself.
QMdiSubWindow* Form::frame() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void Form::Unload()
{
    if (frame())
        frame()->close();
    else
        close();
}

void Form::closeEvent(QCloseEvent* event)
{
    // The unload step runs while the form still counts as loaded, so lookups made from it still
    // find this form.
    Form_Unload();
    event->accept();
    setProperty("formLoaded", false);
}

QWidget* FindForm(const QString& name)
{
    const QString wanted = name.toUpper();
    for (QWidget* w : QApplication::allWidgets())
        if (w->property("formLoaded").toBool() && w->objectName().toUpper() == wanted)
            return w;
    return nullptr;
}

QList<Form*> OpenChildForms()
{
    QList<Form*> forms;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f->property("formLoaded").toBool())
            forms.append(f);
    return forms;
}

Form* FindChildForm(const char* className)
{
    // Compares the exact class name, so a subclass does not match; OpenForm's static_cast relies
    // on that.
    for (Form* f : OpenChildForms())
        if (qstrcmp(f->metaObject()->className(), className) == 0)
            return f;
    return nullptr;
}
