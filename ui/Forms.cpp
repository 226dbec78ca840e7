#include "ui/Forms.h"

#include "toolkit/Handler.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

namespace {

// Binds the global name before the creation handler runs, so the handler can
// reach its own window through it; an error there leaves the window as far
// as the handler got.
template <typename Window>
void create(Window *&instance)
{
    instance = new Window;
    Window *window = instance;
    Toolkit::runHandler([window] { window->FormCreate(); });
}

template <typename Window>
void destroy(Window *&instance)
{
    delete instance;
    instance = nullptr;
}

} // namespace

void createForms()
{
    create(Form1);
    create(Form2);
    create(Form3);
    create(Form4);
    create(Form5);
}

void destroyForms()
{
    destroy(Form5);
    destroy(Form4);
    destroy(Form3);
    destroy(Form2);
    destroy(Form1);
}
