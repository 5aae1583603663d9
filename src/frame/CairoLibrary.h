/*
 * Lists every cairo function the vector canvas calls in one X-macro, QUENZO_CAIRO_FUNCTIONS, which
 * is expanded twice: here into one typed pointer per name in Functions, and in the loader into one
 * dlsym lookup per name. During loading, the first name the library lacks is recorded as the load
 * error. The cairo headers are included only for their prototypes, which are reached through
 * decltype; decltype never evaluates its operand, so the program holds no link-time reference to
 * cairo. Callers get the table only from functions(), which throws instead of returning it when
 * the library or any lookup failed, so every pointer it hands out is set.
 */
#pragma once
// cairo, loaded when the first PDF or EPS page is made: a program that
// writes images only never loads it (nor the dozen libraries it needs), which
// keeps its start-up as short as without it.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>

namespace quenzo::cairolib {

// The functions the cairo canvas calls, one pointer each.
#define QUENZO_CAIRO_FUNCTIONS(F)                                                                                     \
    F(cairo_arc)                                                                                                       \
    F(cairo_close_path)                                                                                                \
    F(cairo_create)                                                                                                    \
    F(cairo_debug_reset_static_data)                                                                                   \
    F(cairo_destroy)                                                                                                   \
    F(cairo_fill)                                                                                                      \
    F(cairo_font_face_destroy)                                                                                         \
    F(cairo_font_face_set_user_data)                                                                                   \
    F(cairo_font_face_status)                                                                                          \
    F(cairo_ft_font_face_create_for_ft_face)                                                                           \
    F(cairo_fill_preserve)                                                                                             \
    F(cairo_line_to)                                                                                                   \
    F(cairo_move_to)                                                                                                   \
    F(cairo_new_path)                                                                                                  \
    F(cairo_pdf_surface_create_for_stream)                                                                             \
    F(cairo_ps_surface_create_for_stream)                                                                              \
    F(cairo_ps_surface_set_eps)                                                                                        \
    F(cairo_rectangle)                                                                                                 \
    F(cairo_restore)                                                                                                   \
    F(cairo_save)                                                                                                      \
    F(cairo_scale)                                                                                                     \
    F(cairo_set_font_face)                                                                                             \
    F(cairo_set_antialias)                                                                                             \
    F(cairo_set_fill_rule)                                                                                             \
    F(cairo_set_font_size)                                                                                             \
    F(cairo_set_line_cap)                                                                                              \
    F(cairo_set_line_join)                                                                                             \
    F(cairo_set_line_width)                                                                                            \
    F(cairo_set_source_rgb)                                                                                            \
    F(cairo_show_page)                                                                                                 \
    F(cairo_show_text)                                                                                                 \
    F(cairo_status)                                                                                                    \
    F(cairo_status_to_string)                                                                                          \
    F(cairo_stroke)                                                                                                    \
    F(cairo_surface_destroy)                                                                                           \
    F(cairo_surface_finish)                                                                                            \
    F(cairo_surface_status)                                                                                            \
    F(cairo_text_extents)                                                                                              \
    F(cairo_translate)

// To call another cairo function, add its name to the list above. The field, its lookup and the
// error for a library that lacks it all follow from that one entry. The name must exactly match a
// function declared in the included headers, because both the pointer's type and the symbol string
// looked up come from it.
struct Functions {
// Each pointer has exactly the type of the header's prototype, so calls through it are checked the
// same way direct calls would be. It starts null and stays null when dlsym finds nothing, which is
// the case the loader tests for.
#define QUENZO_CAIRO_POINTER(name) decltype(&::name) name = nullptr;
    QUENZO_CAIRO_FUNCTIONS(QUENZO_CAIRO_POINTER)
#undef QUENZO_CAIRO_POINTER
};

// The library, loaded on the first call (safe from several threads); raises
// Exception when it cannot be loaded.
const Functions& functions();

} // namespace quenzo::cairolib
