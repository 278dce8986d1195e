// Occlusion query: how many samples of a test object passed the depth test.
#include "engine/TzGLOcclusionQuery.h"

namespace Tz::OpenGL {

CTzGLOcclusionQuery::CTzGLOcclusionQuery(CTzGLRenderer* renderer) : renderer(renderer)
{
    if (isSupported())
        glGenQueriesARB(1, &queryName);
}

CTzGLOcclusionQuery::~CTzGLOcclusionQuery() { releaseNames(); }

void CTzGLOcclusionQuery::releaseNames()
{
    // None without the extension, nor once given back.
    if (queryName == 0)
        return;
    glDeleteQueriesARB(1, &queryName);
    queryName = 0;
    counting = counted = false;
}

void CTzGLOcclusionQuery::recreateNames()
{
    if (isSupported())
        glGenQueriesARB(1, &queryName);
}

bool CTzGLOcclusionQuery::isSupported()
{
    return GLEW_ARB_occlusion_query != GL_FALSE;
}

void CTzGLOcclusionQuery::begin()
{
    if (!isSupported())
        return;
    glBeginQueryARB(GL_SAMPLES_PASSED_ARB, queryName);
    counting = true;
    counted = false;
}

void CTzGLOcclusionQuery::end()
{
    // An end without its begin has nothing to close.
    if (!isSupported() || !counting)
        return;
    glEndQueryARB(GL_SAMPLES_PASSED_ARB);
    counting = false;
    counted = true;
}

GLuint CTzGLOcclusionQuery::result()
{
    if (!isSupported())
        return kUnsupportedResult;
    // Only a begun and ended query gets an answer from GL: waiting on any other never ends.
    if (!counted)
        return 0;
    // Asking for the result itself blocks until the GPU has finished the queried drawing, and
    // the driver sleeps meanwhile. Polling the availability flag instead would keep a core
    // busy, and a software renderer draws with the very cores the poll takes.
    glGetQueryObjectuivARB(queryName, GL_QUERY_RESULT_ARB, &samplesPassed);
    return samplesPassed;
}

bool CTzGLOcclusionQuery::hasCounter(GLenum parameter)
{
    if (!isSupported())
        return false;
    GLint value = 0;
    glGetQueryivARB(GL_SAMPLES_PASSED_ARB, parameter, &value);
    return value != 0;
}

}  // namespace Tz::OpenGL
