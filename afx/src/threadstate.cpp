/*
 * Gives each thread its own state, built on its first call.
 */
#include "afximpl.h"

AFX_THREAD_STATE& AfxGetThreadState()
{
    static thread_local AFX_THREAD_STATE state;
    return state;
}
