/*
 * Finds GLX_MESA_copy_sub_buffer on the current GL context's display and keeps its copy function
 * in g_copy. Open needs a current context, and until it succeeds, Available is false and Copy does
 * nothing. Copy always targets whichever display and drawable are current when it is called.
 */
#include "sub_present.h"

#include <GL/glx.h>

#include <cstring>

namespace subpresent {
namespace {

using CopyFn = void (*)(Display*, GLXDrawable, int, int, int, int);
CopyFn g_copy = nullptr;

// Whole names in a blank-separated list.
bool Listed(const char* list, const char* name) {
    // A hit counts only when a blank or an end of the list lies on both sides, so "GLX_MESA_copy"
    // is not found in "GLX_MESA_copy_sub_buffer". A null list gives false.
    const std::size_t n = std::strlen(name);
    for (const char* p = list; p && (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

}  // namespace

bool Open() {
    Display* display = glXGetCurrentDisplay();
    if (!display) return false;
    if (!Listed(glXQueryExtensionsString(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer")) return false;
    g_copy = reinterpret_cast<CopyFn>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
    return g_copy != nullptr;
}

bool Available() { return g_copy != nullptr; }

void Copy(int x, int y, int width, int height) {
    if (g_copy) g_copy(glXGetCurrentDisplay(), glXGetCurrentDrawable(), x, y, width, height);
}

}  // namespace subpresent
