// CObject and run-time class records: a class can name itself, name its base, and,
// when declared creatable, make a new object of itself.
#ifndef AFX_OBJECT_H
#define AFX_OBJECT_H

#include <windows.h>

#ifndef AFXAPI
#define AFXAPI __stdcall
#endif

// A class that uses the macros below owns one static CRuntimeClass record, which points to its
// base's record and so forms a chain towards CObject. The virtual GetRuntimeClass gives the record
// of an object's own class even through a base pointer, and a creatable class also stores its
// factory function there.
class CObject;

struct CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                       // 0xFFFF: not serialisable
    CObject* (PASCAL* m_pfnCreateObject)(); // NULL: not creatable
    CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class CObject
{
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    static CRuntimeClass classCObject;

protected:
    CObject() = default;

public:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// The name is pasted as written: RUNTIME_CLASS(CWnd) gives &CWnd::classCWnd, so a typedef or a
// qualified name does not compile.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Leaves the access public, so members that follow need their own label.
#define DECLARE_DYNAMIC(class_name) \
public: \
    static CRuntimeClass class##class_name; \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name) \
    static CObject* PASCAL CreateObject();

#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew) \
    CRuntimeClass class_name::class##class_name = { \
        #class_name, sizeof(class_name), wSchema, pfnNew, RUNTIME_CLASS(base_class_name) }; \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, NULL)

// The class needs a default constructor and must not be abstract, because the factory calls new
// without arguments.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* PASCAL class_name::CreateObject() { return new class_name; } \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#endif
