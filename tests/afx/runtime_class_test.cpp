// Run-time classes: a creatable class makes objects of itself, every class knows the
// chain of its bases, and a merely dynamic class cannot be made by the library.
#include <memory>
#include <gtest/gtest.h>
#include "afxpriv.h"

namespace
{
// Has run-time class information but no create function, so CreateObject() on it gives null. It is
// the middle link between CCircle and CObject.
class CShape : public CObject
{
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape
{
    DECLARE_DYNCREATE(CCircle)
public:
    int m_nRadius = 7; // set by the constructor: shows the object really was constructed
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CLabel : public CObject
{
    // Branches off CObject beside CShape, for the cases where the answer must be no.
    DECLARE_DYNAMIC(CLabel)
public:
    CLabel() = default;
};
IMPLEMENT_DYNAMIC(CLabel, CObject)
}

TEST(RuntimeClass, CreatableClassMakesAnObjectOfItsOwnClass)
{
    // The caller owns what CreateObject() returns; unique_ptr deletes it through CObject's virtual
    // destructor.
    std::unique_ptr<CObject> pObject(RUNTIME_CLASS(CCircle)->CreateObject());
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(pObject->GetRuntimeClass(), RUNTIME_CLASS(CCircle));
    // Must be an ASSERT: the downcast below is valid only for a CCircle, so a wrong class has to
    // end the test here.
    ASSERT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_EQ(static_cast<CCircle*>(pObject.get())->m_nRadius, 7);

    // Two calls, two objects.
    std::unique_ptr<CObject> pOther(RUNTIME_CLASS(CCircle)->CreateObject());
    // pObject is still alive, so a reused address cannot blur the comparison: equal pointers would
    // mean one shared object.
    EXPECT_NE(pOther.get(), pObject.get());
}

TEST(RuntimeClass, DynamicClassHasNoCreateFunction)
{
    EXPECT_EQ(RUNTIME_CLASS(CShape)->m_pfnCreateObject, nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CFrameWnd)->CreateObject(), nullptr);
}

TEST(RuntimeClass, RecordsNameSizeSchemaAndBase)
{
    struct Row
    {
        const CRuntimeClass* pClass;
        const char* pszName;
        // The sizeof values narrow from size_t to int, which the braces accept because they are
        // constants that fit.
        int nSize;
        // The direct base only: for CMiniDockFrameWnd that is CMiniFrameWnd, not CFrameWnd further
        // up.
        const CRuntimeClass* pBase;
        bool bCreatable;
    };
    const Row rows[] = {
        { RUNTIME_CLASS(CShape), "CShape", sizeof(CShape), RUNTIME_CLASS(CObject), false },
        { RUNTIME_CLASS(CCircle), "CCircle", sizeof(CCircle), RUNTIME_CLASS(CShape), true },
        { RUNTIME_CLASS(CWnd), "CWnd", sizeof(CWnd), RUNTIME_CLASS(CCmdTarget), false },
        { RUNTIME_CLASS(CFrameWnd), "CFrameWnd", sizeof(CFrameWnd), RUNTIME_CLASS(CWnd), false },
        { RUNTIME_CLASS(CReBar), "CReBar", sizeof(CReBar), RUNTIME_CLASS(CControlBar), false },
        { RUNTIME_CLASS(CMiniFrameWnd), "CMiniFrameWnd", sizeof(CMiniFrameWnd), RUNTIME_CLASS(CFrameWnd), true },
        { RUNTIME_CLASS(CMiniDockFrameWnd), "CMiniDockFrameWnd", sizeof(CMiniDockFrameWnd),
          RUNTIME_CLASS(CMiniFrameWnd), true },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.pszName);
        EXPECT_STREQ(row.pClass->m_lpszClassName, row.pszName);
        EXPECT_EQ(row.pClass->m_nObjectSize, row.nSize);
        // The schema that IMPLEMENT_DYNAMIC and IMPLEMENT_DYNCREATE record, neither of which makes
        // a class serializable.
        EXPECT_EQ(row.pClass->m_wSchema, 0xFFFFu);
        EXPECT_EQ(row.pClass->m_pBaseClass, row.pBase);
        EXPECT_EQ(row.pClass->m_pfnCreateObject != nullptr, row.bCreatable);
    }
    // CObject is the root: its null base is where a walk up the chain ends.
    EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);
}

TEST(RuntimeClass, IsDerivedFromFollowsTheWholeChainAndOnlyUpwards)
{
    struct Row
    {
        const CRuntimeClass* pClass;
        const CRuntimeClass* pBase;
        bool bDerived;
    };
    // A class counts as derived from itself. The longest walk here takes four steps, from
    // CMiniDockFrameWnd through CMiniFrameWnd, CFrameWnd and CWnd to CCmdTarget; CControlBar is
    // not on that path, so asking for it gives false.
    const Row rows[] = {
        { RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CCircle), true },
        { RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CShape), true },
        { RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CObject), true },
        { RUNTIME_CLASS(CShape), RUNTIME_CLASS(CCircle), false },
        { RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CLabel), false },
        { RUNTIME_CLASS(CMiniDockFrameWnd), RUNTIME_CLASS(CFrameWnd), true },
        { RUNTIME_CLASS(CMiniDockFrameWnd), RUNTIME_CLASS(CCmdTarget), true },
        { RUNTIME_CLASS(CMiniDockFrameWnd), RUNTIME_CLASS(CControlBar), false },
        { RUNTIME_CLASS(CDockBar), RUNTIME_CLASS(CControlBar), true },
        { RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CMiniFrameWnd), false },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.pClass->m_lpszClassName) + " from " + row.pBase->m_lpszClassName);
        EXPECT_EQ(row.pClass->IsDerivedFrom(row.pBase) != FALSE, row.bDerived);
    }
}

// IsKindOf() gets the class from the virtual GetRuntimeClass() and then follows the base chain, so
// the static type of the pointer or reference plays no part.
TEST(RuntimeClass, IsKindOfAsksTheObjectsDynamicClass)
{
    // Seen through a base pointer, the object still knows what it is.
    std::unique_ptr<CObject> pFrame(RUNTIME_CLASS(CMiniDockFrameWnd)->CreateObject());
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetRuntimeClass(), RUNTIME_CLASS(CMiniDockFrameWnd));
    EXPECT_TRUE(pFrame->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    EXPECT_TRUE(pFrame->IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_FALSE(pFrame->IsKindOf(RUNTIME_CLASS(CControlBar)));
    EXPECT_EQ(static_cast<CWnd*>(pFrame.get())->m_hWnd, nullptr); // made without a window

    // Const objects also check that IsKindOf() can be called on a const object; otherwise these
    // lines would not compile.
    const CCircle circle;
    const CObject& object = circle;
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(CLabel)));
    const CLabel label;
    EXPECT_FALSE(label.IsKindOf(RUNTIME_CLASS(CShape)));
}
