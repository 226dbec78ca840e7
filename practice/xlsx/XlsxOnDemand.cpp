// libxlsxwriter is loaded only when a journal is first exported: linked in,
// it and libcrypto, which it needs, would be loaded and relocated at every
// start of the window. These are the few functions the export calls, with
// the library's own declarations, each forwarded to the library's symbol.
#include "practice/engine/InputError.h"

#include <xlsxwriter.h>

#include <dlfcn.h>

namespace {

void *library()
{
    // Loaded once, kept to the process's end, as a linked library would be.
    static void *const handle = dlopen("libxlsxwriter.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw practice::InputError(QStringLiteral("Не удалось загрузить библиотеку таблиц: %1")
                                       .arg(QString::fromLocal8Bit(dlerror())));
    return handle;
}

template<typename Function>
Function resolve(Function, const char *name)
{
    void *symbol = dlsym(library(), name);
    if (!symbol)
        throw practice::InputError(QStringLiteral("В библиотеке таблиц нет функции %1").arg(QLatin1String(name)));
    return reinterpret_cast<Function>(symbol);
}

} // namespace

// Each function resolves its symbol at its first call.
#define NUMSYS_XLSX_FORWARD(name, ...)                                  \
    static const auto real = resolve(&::name, #name);                   \
    return real(__VA_ARGS__);

extern "C" {

lxw_workbook *workbook_new_opt(const char *filename, lxw_workbook_options *options)
{
    NUMSYS_XLSX_FORWARD(workbook_new_opt, filename, options)
}

lxw_worksheet *workbook_add_worksheet(lxw_workbook *workbook, const char *sheetname)
{
    NUMSYS_XLSX_FORWARD(workbook_add_worksheet, workbook, sheetname)
}

lxw_format *workbook_add_format(lxw_workbook *workbook)
{
    NUMSYS_XLSX_FORWARD(workbook_add_format, workbook)
}

lxw_error workbook_close(lxw_workbook *workbook)
{
    NUMSYS_XLSX_FORWARD(workbook_close, workbook)
}

void format_set_bold(lxw_format *format)
{
    NUMSYS_XLSX_FORWARD(format_set_bold, format)
}

void format_set_text_wrap(lxw_format *format)
{
    NUMSYS_XLSX_FORWARD(format_set_text_wrap, format)
}

void format_set_align(lxw_format *format, uint8_t alignment)
{
    NUMSYS_XLSX_FORWARD(format_set_align, format, alignment)
}

void format_set_bg_color(lxw_format *format, lxw_color_t color)
{
    NUMSYS_XLSX_FORWARD(format_set_bg_color, format, color)
}

lxw_error worksheet_write_number(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col, double number,
                                 lxw_format *format)
{
    NUMSYS_XLSX_FORWARD(worksheet_write_number, worksheet, row, col, number, format)
}

lxw_error worksheet_write_string(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col, const char *string,
                                 lxw_format *format)
{
    NUMSYS_XLSX_FORWARD(worksheet_write_string, worksheet, row, col, string, format)
}

lxw_error worksheet_set_column(lxw_worksheet *worksheet, lxw_col_t first_col, lxw_col_t last_col, double width,
                               lxw_format *format)
{
    NUMSYS_XLSX_FORWARD(worksheet_set_column, worksheet, first_col, last_col, width, format)
}

void worksheet_freeze_panes(lxw_worksheet *worksheet, lxw_row_t row, lxw_col_t col)
{
    NUMSYS_XLSX_FORWARD(worksheet_freeze_panes, worksheet, row, col)
}

char *lxw_strerror(lxw_error error_num)
{
    NUMSYS_XLSX_FORWARD(lxw_strerror, error_num)
}

} // extern "C"
