// The base of every object that holds OpenGL names, so a new GL context can get them all back.
#pragma once

namespace Tz::OpenGL {

// CTzGLContextObject: while an object of a derived class lives, it is listed here, in the
// order of creation. Setting the video mode again may take the GL context with every name in
// it (SDL 1.2 does on some systems), so the window then rebuilds every listed object: first
// each one gives its names back while the old context is still current (releaseAll), then,
// once the new mode is set, each one makes new names from what it keeps (recreateAll), in
// creation order, so an object built on another (a font on its texture, a mesh that binds its
// textures) is rebuilt after it. Listing and unlisting make no GL call; an object released and
// not yet recreated draws nothing. Main thread only, as every GL call.
// A derived object deletes its names when it is destroyed, with its context current. The
// window releases every listed object before its context ends, so an object destroyed after
// the window (or after a mode that could not be set again) holds no names and makes no GL call.
class CTzGLContextObject {
public:
    static void releaseAll();   // every listed object, the GL context that made them current
    static void recreateAll();  // every listed object, in creation order, the new context current

    CTzGLContextObject(const CTzGLContextObject&) = delete;
    CTzGLContextObject& operator=(const CTzGLContextObject&) = delete;

protected:
    CTzGLContextObject();           // listed last
    virtual ~CTzGLContextObject();  // unlisted

    virtual void releaseNames() = 0;   // deletes its GL names and forgets them; no GL call
                                       // when it holds none
    virtual void recreateNames() = 0;  // new names, filled again from what the object keeps

private:
    CTzGLContextObject* previous;  // in creation order; null for the first
    CTzGLContextObject* next;      // null for the last
};

}  // namespace Tz::OpenGL
