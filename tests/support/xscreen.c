/* xscreen: what the X server itself shows, for tests that must not take Wine's word
 * for it. A host program (Xlib), run by the in-process tests and the black-box scripts.
 *
 *   xscreen stack           the root window's children in the X server's stacking
 *                           order, bottom first, one a line:
 *                             0x<id> mapped=0|1 rect=left,top,right,bottom
 *                           Under a window manager a child is its frame around a
 *                           program's window: the id is then that window's (the one
 *                           the window manager marks with WM_STATE), the rest the
 *                           frame's.
 *   xscreen pixels X Y...   the colour of each screen point, one a line, as RRGGBB
 *   xscreen place ID        where the X server has window ID, on the root:
 *                             rect=left,top,right,bottom
 *   xscreen configure ID X Y W H
 *                           tells window ID that it lies at X,Y (root coordinates)
 *                           with size W x H, as a window manager answers a request to
 *                           move a window it manages: a synthetic ConfigureNotify. The
 *                           window itself stays where it is.
 *
 * A last line "end" says the output is whole. It uses $DISPLAY. Exit status: 0 done,
 * 1 no display or a failed request, 2 bad command line. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

/* The program's window that a root child shows: the child itself, or under a window
 * manager the window inside its frame that carries WM_STATE; 0 when there is none. */
static Window client_of(Display *display, Window window, Atom wm_state, int depth)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = NULL;
    Window root_return, parent_return, *children = NULL, client = 0;
    unsigned int count = 0, i;
    if (XGetWindowProperty(display, window, wm_state, 0, 0, False, AnyPropertyType, &type, &format, &items, &after,
                           &data) == Success && data != NULL)
        XFree(data);
    if (type != None)
        return window;
    if (depth == 0 || !XQueryTree(display, window, &root_return, &parent_return, &children, &count))
        return 0;
    for (i = 0; i < count && client == 0; i++)
        client = client_of(display, children[i], wm_state, depth - 1);
    if (children != NULL)
        XFree(children);
    return client;
}

static int print_stack(Display *display)
{
    const Atom wm_state = XInternAtom(display, "WM_STATE", False);
    Window root_return, parent_return, *children = NULL;
    unsigned int count = 0, i;
    if (!XQueryTree(display, DefaultRootWindow(display), &root_return, &parent_return, &children, &count))
        return 1;
    for (i = 0; i < count; i++)
    {
        XWindowAttributes attrs;
        if (!XGetWindowAttributes(display, children[i], &attrs))
            continue; /* gone meanwhile */
        const Window client = client_of(display, children[i], wm_state, 2);
        printf("0x%lx mapped=%d rect=%d,%d,%d,%d\n", (unsigned long)(client != 0 ? client : children[i]),
               attrs.map_state == IsViewable,
               attrs.x, attrs.y, attrs.x + attrs.width + 2 * attrs.border_width,
               attrs.y + attrs.height + 2 * attrs.border_width);
    }
    if (children != NULL)
        XFree(children);
    return 0;
}

static int print_pixels(Display *display, int argc, char **argv)
{
    Window root = DefaultRootWindow(display);
    int i;
    for (i = 0; i + 1 < argc; i += 2)
    {
        XImage *image = XGetImage(display, root, atoi(argv[i]), atoi(argv[i + 1]), 1, 1, AllPlanes, ZPixmap);
        unsigned long pixel;
        if (image == NULL)
            return 1;
        pixel = XGetPixel(image, 0, 0);
        printf("%02lx%02lx%02lx\n", (pixel & image->red_mask) >> 16, (pixel & image->green_mask) >> 8,
               pixel & image->blue_mask);
        XDestroyImage(image);
    }
    return 0;
}

static int print_place(Display *display, Window window)
{
    XWindowAttributes attrs;
    Window child;
    int x = 0, y = 0;
    if (!XGetWindowAttributes(display, window, &attrs) ||
        !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return 1;
    printf("rect=%d,%d,%d,%d\n", x, y, x + attrs.width, y + attrs.height);
    return 0;
}

/* As ICCCM 4.1.5 has a window manager answer a move it made or refused. */
static int send_configure(Display *display, Window window, char **argv)
{
    XEvent event;
    memset(&event, 0, sizeof(event));
    event.xconfigure.type = ConfigureNotify;
    event.xconfigure.send_event = True;
    event.xconfigure.display = display;
    event.xconfigure.event = window;
    event.xconfigure.window = window;
    event.xconfigure.x = atoi(argv[0]);
    event.xconfigure.y = atoi(argv[1]);
    event.xconfigure.width = atoi(argv[2]);
    event.xconfigure.height = atoi(argv[3]);
    event.xconfigure.border_width = 0;
    event.xconfigure.above = None;
    event.xconfigure.override_redirect = False;
    if (!XSendEvent(display, window, False, StructureNotifyMask, &event))
        return 1;
    XSync(display, False);
    return 0;
}

int main(int argc, char **argv)
{
    Display *display;
    int rc;
    const int stack = argc >= 2 && strcmp(argv[1], "stack") == 0;
    const int pixels = argc >= 4 && argc % 2 == 0 && strcmp(argv[1], "pixels") == 0;
    const int place = argc == 3 && strcmp(argv[1], "place") == 0;
    const int configure = argc == 7 && strcmp(argv[1], "configure") == 0;
    if (!stack && !pixels && !place && !configure)
    {
        fprintf(stderr, "usage: xscreen stack | xscreen pixels X Y [X Y...] | xscreen place ID |\n"
                        "       xscreen configure ID X Y W H\n");
        return 2;
    }
    display = XOpenDisplay(NULL);
    if (display == NULL)
    {
        fprintf(stderr, "xscreen: cannot open display\n");
        return 1;
    }
    if (stack)
        rc = print_stack(display);
    else if (pixels)
        rc = print_pixels(display, argc - 2, argv + 2);
    else if (place)
        rc = print_place(display, (Window)strtoul(argv[2], NULL, 0));
    else
        rc = send_configure(display, (Window)strtoul(argv[2], NULL, 0), argv + 3);
    XCloseDisplay(display);
    if (rc == 0)
        printf("end\n");
    return rc;
}
