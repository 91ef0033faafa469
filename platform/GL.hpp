// The OpenGL ES 2.0 entry points, as one table of function pointers.
//
// Only the ES 2.0 core is here (the 142 functions of <GLES2/gl2.h>); no desktop GL and no later
// ES version, even where the driver hands out a newer context. The types (GLuint, GLenum ...)
// and constants (GL_TRIANGLES ...) are those of <GLES2/gl2.h>, which this header brings in
// without its function prototypes: code outside this layer reaches GL only through a table,
// and the engine only through its one context object.
//
// A window's context hands out `GLApi::gles2()`, bound to the system's ES 2 library. A fake
// platform hands out `GLApi::stub()`, whose functions do nothing and return zero, so that code
// which draws can run where no context exists.
#pragma once

#ifndef GL_GLES_PROTOTYPES
// Has to be set before the first include of <GLES2/gl2.h> in a translation unit, since that
// header's own include guard makes a later include a no-op. With the value 0 the header still
// declares the PFNGL... pointer types that the list below uses, but leaves out declarations such
// as glClear, so a direct call to one fails to compile where this header is the first to bring GL
// in. The #ifndef lets a value given by the build, or by a source that needs the real prototypes,
// win over this one.
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES2/gl2.h>

namespace platform {

// X(pointer type, table member, GL function) for every ES 2.0 function.
#define PLATFORM_GLES2_FUNCTIONS(X)                                                                \
  X(PFNGLACTIVETEXTUREPROC, activeTexture, glActiveTexture)                                        \
  X(PFNGLATTACHSHADERPROC, attachShader, glAttachShader)                                           \
  X(PFNGLBINDATTRIBLOCATIONPROC, bindAttribLocation, glBindAttribLocation)                         \
  X(PFNGLBINDBUFFERPROC, bindBuffer, glBindBuffer)                                                 \
  X(PFNGLBINDFRAMEBUFFERPROC, bindFramebuffer, glBindFramebuffer)                                  \
  X(PFNGLBINDRENDERBUFFERPROC, bindRenderbuffer, glBindRenderbuffer)                               \
  X(PFNGLBINDTEXTUREPROC, bindTexture, glBindTexture)                                              \
  X(PFNGLBLENDCOLORPROC, blendColor, glBlendColor)                                                 \
  X(PFNGLBLENDEQUATIONPROC, blendEquation, glBlendEquation)                                        \
  X(PFNGLBLENDEQUATIONSEPARATEPROC, blendEquationSeparate, glBlendEquationSeparate)                \
  X(PFNGLBLENDFUNCPROC, blendFunc, glBlendFunc)                                                    \
  X(PFNGLBLENDFUNCSEPARATEPROC, blendFuncSeparate, glBlendFuncSeparate)                            \
  X(PFNGLBUFFERDATAPROC, bufferData, glBufferData)                                                 \
  X(PFNGLBUFFERSUBDATAPROC, bufferSubData, glBufferSubData)                                        \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, checkFramebufferStatus, glCheckFramebufferStatus)             \
  X(PFNGLCLEARPROC, clear, glClear)                                                                \
  X(PFNGLCLEARCOLORPROC, clearColor, glClearColor)                                                 \
  X(PFNGLCLEARDEPTHFPROC, clearDepthf, glClearDepthf)                                              \
  X(PFNGLCLEARSTENCILPROC, clearStencil, glClearStencil)                                           \
  X(PFNGLCOLORMASKPROC, colorMask, glColorMask)                                                    \
  X(PFNGLCOMPILESHADERPROC, compileShader, glCompileShader)                                        \
  X(PFNGLCOMPRESSEDTEXIMAGE2DPROC, compressedTexImage2D, glCompressedTexImage2D)                   \
  X(PFNGLCOMPRESSEDTEXSUBIMAGE2DPROC, compressedTexSubImage2D, glCompressedTexSubImage2D)          \
  X(PFNGLCOPYTEXIMAGE2DPROC, copyTexImage2D, glCopyTexImage2D)                                     \
  X(PFNGLCOPYTEXSUBIMAGE2DPROC, copyTexSubImage2D, glCopyTexSubImage2D)                            \
  X(PFNGLCREATEPROGRAMPROC, createProgram, glCreateProgram)                                        \
  X(PFNGLCREATESHADERPROC, createShader, glCreateShader)                                           \
  X(PFNGLCULLFACEPROC, cullFace, glCullFace)                                                       \
  X(PFNGLDELETEBUFFERSPROC, deleteBuffers, glDeleteBuffers)                                        \
  X(PFNGLDELETEFRAMEBUFFERSPROC, deleteFramebuffers, glDeleteFramebuffers)                         \
  X(PFNGLDELETEPROGRAMPROC, deleteProgram, glDeleteProgram)                                        \
  X(PFNGLDELETERENDERBUFFERSPROC, deleteRenderbuffers, glDeleteRenderbuffers)                      \
  X(PFNGLDELETESHADERPROC, deleteShader, glDeleteShader)                                           \
  X(PFNGLDELETETEXTURESPROC, deleteTextures, glDeleteTextures)                                     \
  X(PFNGLDEPTHFUNCPROC, depthFunc, glDepthFunc)                                                    \
  X(PFNGLDEPTHMASKPROC, depthMask, glDepthMask)                                                    \
  X(PFNGLDEPTHRANGEFPROC, depthRangef, glDepthRangef)                                              \
  X(PFNGLDETACHSHADERPROC, detachShader, glDetachShader)                                           \
  X(PFNGLDISABLEPROC, disable, glDisable)                                                          \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, disableVertexAttribArray, glDisableVertexAttribArray)       \
  X(PFNGLDRAWARRAYSPROC, drawArrays, glDrawArrays)                                                 \
  X(PFNGLDRAWELEMENTSPROC, drawElements, glDrawElements)                                           \
  X(PFNGLENABLEPROC, enable, glEnable)                                                             \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, enableVertexAttribArray, glEnableVertexAttribArray)          \
  X(PFNGLFINISHPROC, finish, glFinish)                                                             \
  X(PFNGLFLUSHPROC, flush, glFlush)                                                                \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, framebufferRenderbuffer, glFramebufferRenderbuffer)          \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, framebufferTexture2D, glFramebufferTexture2D)                   \
  X(PFNGLFRONTFACEPROC, frontFace, glFrontFace)                                                    \
  X(PFNGLGENBUFFERSPROC, genBuffers, glGenBuffers)                                                 \
  X(PFNGLGENERATEMIPMAPPROC, generateMipmap, glGenerateMipmap)                                     \
  X(PFNGLGENFRAMEBUFFERSPROC, genFramebuffers, glGenFramebuffers)                                  \
  X(PFNGLGENRENDERBUFFERSPROC, genRenderbuffers, glGenRenderbuffers)                               \
  X(PFNGLGENTEXTURESPROC, genTextures, glGenTextures)                                              \
  X(PFNGLGETACTIVEATTRIBPROC, getActiveAttrib, glGetActiveAttrib)                                  \
  X(PFNGLGETACTIVEUNIFORMPROC, getActiveUniform, glGetActiveUniform)                               \
  X(PFNGLGETATTACHEDSHADERSPROC, getAttachedShaders, glGetAttachedShaders)                         \
  X(PFNGLGETATTRIBLOCATIONPROC, getAttribLocation, glGetAttribLocation)                            \
  X(PFNGLGETBOOLEANVPROC, getBooleanv, glGetBooleanv)                                              \
  X(PFNGLGETBUFFERPARAMETERIVPROC, getBufferParameteriv, glGetBufferParameteriv)                   \
  X(PFNGLGETERRORPROC, getError, glGetError)                                                       \
  X(PFNGLGETFLOATVPROC, getFloatv, glGetFloatv)                                                    \
  X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, getFramebufferAttachmentParameteriv,             \
    glGetFramebufferAttachmentParameteriv)                                                         \
  X(PFNGLGETINTEGERVPROC, getIntegerv, glGetIntegerv)                                              \
  X(PFNGLGETPROGRAMIVPROC, getProgramiv, glGetProgramiv)                                           \
  X(PFNGLGETPROGRAMINFOLOGPROC, getProgramInfoLog, glGetProgramInfoLog)                            \
  X(PFNGLGETRENDERBUFFERPARAMETERIVPROC, getRenderbufferParameteriv, glGetRenderbufferParameteriv) \
  X(PFNGLGETSHADERIVPROC, getShaderiv, glGetShaderiv)                                              \
  X(PFNGLGETSHADERINFOLOGPROC, getShaderInfoLog, glGetShaderInfoLog)                               \
  X(PFNGLGETSHADERPRECISIONFORMATPROC, getShaderPrecisionFormat, glGetShaderPrecisionFormat)       \
  X(PFNGLGETSHADERSOURCEPROC, getShaderSource, glGetShaderSource)                                  \
  X(PFNGLGETSTRINGPROC, getString, glGetString)                                                    \
  X(PFNGLGETTEXPARAMETERFVPROC, getTexParameterfv, glGetTexParameterfv)                            \
  X(PFNGLGETTEXPARAMETERIVPROC, getTexParameteriv, glGetTexParameteriv)                            \
  X(PFNGLGETUNIFORMFVPROC, getUniformfv, glGetUniformfv)                                           \
  X(PFNGLGETUNIFORMIVPROC, getUniformiv, glGetUniformiv)                                           \
  X(PFNGLGETUNIFORMLOCATIONPROC, getUniformLocation, glGetUniformLocation)                         \
  X(PFNGLGETVERTEXATTRIBFVPROC, getVertexAttribfv, glGetVertexAttribfv)                            \
  X(PFNGLGETVERTEXATTRIBIVPROC, getVertexAttribiv, glGetVertexAttribiv)                            \
  X(PFNGLGETVERTEXATTRIBPOINTERVPROC, getVertexAttribPointerv, glGetVertexAttribPointerv)          \
  X(PFNGLHINTPROC, hint, glHint)                                                                   \
  X(PFNGLISBUFFERPROC, isBuffer, glIsBuffer)                                                       \
  X(PFNGLISENABLEDPROC, isEnabled, glIsEnabled)                                                    \
  X(PFNGLISFRAMEBUFFERPROC, isFramebuffer, glIsFramebuffer)                                        \
  X(PFNGLISPROGRAMPROC, isProgram, glIsProgram)                                                    \
  X(PFNGLISRENDERBUFFERPROC, isRenderbuffer, glIsRenderbuffer)                                     \
  X(PFNGLISSHADERPROC, isShader, glIsShader)                                                       \
  X(PFNGLISTEXTUREPROC, isTexture, glIsTexture)                                                    \
  X(PFNGLLINEWIDTHPROC, lineWidth, glLineWidth)                                                    \
  X(PFNGLLINKPROGRAMPROC, linkProgram, glLinkProgram)                                              \
  X(PFNGLPIXELSTOREIPROC, pixelStorei, glPixelStorei)                                              \
  X(PFNGLPOLYGONOFFSETPROC, polygonOffset, glPolygonOffset)                                        \
  X(PFNGLREADPIXELSPROC, readPixels, glReadPixels)                                                 \
  X(PFNGLRELEASESHADERCOMPILERPROC, releaseShaderCompiler, glReleaseShaderCompiler)                \
  X(PFNGLRENDERBUFFERSTORAGEPROC, renderbufferStorage, glRenderbufferStorage)                      \
  X(PFNGLSAMPLECOVERAGEPROC, sampleCoverage, glSampleCoverage)                                     \
  X(PFNGLSCISSORPROC, scissor, glScissor)                                                          \
  X(PFNGLSHADERBINARYPROC, shaderBinary, glShaderBinary)                                           \
  X(PFNGLSHADERSOURCEPROC, shaderSource, glShaderSource)                                           \
  X(PFNGLSTENCILFUNCPROC, stencilFunc, glStencilFunc)                                              \
  X(PFNGLSTENCILFUNCSEPARATEPROC, stencilFuncSeparate, glStencilFuncSeparate)                      \
  X(PFNGLSTENCILMASKPROC, stencilMask, glStencilMask)                                              \
  X(PFNGLSTENCILMASKSEPARATEPROC, stencilMaskSeparate, glStencilMaskSeparate)                      \
  X(PFNGLSTENCILOPPROC, stencilOp, glStencilOp)                                                    \
  X(PFNGLSTENCILOPSEPARATEPROC, stencilOpSeparate, glStencilOpSeparate)                            \
  X(PFNGLTEXIMAGE2DPROC, texImage2D, glTexImage2D)                                                 \
  X(PFNGLTEXPARAMETERFPROC, texParameterf, glTexParameterf)                                        \
  X(PFNGLTEXPARAMETERFVPROC, texParameterfv, glTexParameterfv)                                     \
  X(PFNGLTEXPARAMETERIPROC, texParameteri, glTexParameteri)                                        \
  X(PFNGLTEXPARAMETERIVPROC, texParameteriv, glTexParameteriv)                                     \
  X(PFNGLTEXSUBIMAGE2DPROC, texSubImage2D, glTexSubImage2D)                                        \
  X(PFNGLUNIFORM1FPROC, uniform1f, glUniform1f)                                                    \
  X(PFNGLUNIFORM1FVPROC, uniform1fv, glUniform1fv)                                                 \
  X(PFNGLUNIFORM1IPROC, uniform1i, glUniform1i)                                                    \
  X(PFNGLUNIFORM1IVPROC, uniform1iv, glUniform1iv)                                                 \
  X(PFNGLUNIFORM2FPROC, uniform2f, glUniform2f)                                                    \
  X(PFNGLUNIFORM2FVPROC, uniform2fv, glUniform2fv)                                                 \
  X(PFNGLUNIFORM2IPROC, uniform2i, glUniform2i)                                                    \
  X(PFNGLUNIFORM2IVPROC, uniform2iv, glUniform2iv)                                                 \
  X(PFNGLUNIFORM3FPROC, uniform3f, glUniform3f)                                                    \
  X(PFNGLUNIFORM3FVPROC, uniform3fv, glUniform3fv)                                                 \
  X(PFNGLUNIFORM3IPROC, uniform3i, glUniform3i)                                                    \
  X(PFNGLUNIFORM3IVPROC, uniform3iv, glUniform3iv)                                                 \
  X(PFNGLUNIFORM4FPROC, uniform4f, glUniform4f)                                                    \
  X(PFNGLUNIFORM4FVPROC, uniform4fv, glUniform4fv)                                                 \
  X(PFNGLUNIFORM4IPROC, uniform4i, glUniform4i)                                                    \
  X(PFNGLUNIFORM4IVPROC, uniform4iv, glUniform4iv)                                                 \
  X(PFNGLUNIFORMMATRIX2FVPROC, uniformMatrix2fv, glUniformMatrix2fv)                               \
  X(PFNGLUNIFORMMATRIX3FVPROC, uniformMatrix3fv, glUniformMatrix3fv)                               \
  X(PFNGLUNIFORMMATRIX4FVPROC, uniformMatrix4fv, glUniformMatrix4fv)                               \
  X(PFNGLUSEPROGRAMPROC, useProgram, glUseProgram)                                                 \
  X(PFNGLVALIDATEPROGRAMPROC, validateProgram, glValidateProgram)                                  \
  X(PFNGLVERTEXATTRIB1FPROC, vertexAttrib1f, glVertexAttrib1f)                                     \
  X(PFNGLVERTEXATTRIB1FVPROC, vertexAttrib1fv, glVertexAttrib1fv)                                  \
  X(PFNGLVERTEXATTRIB2FPROC, vertexAttrib2f, glVertexAttrib2f)                                     \
  X(PFNGLVERTEXATTRIB2FVPROC, vertexAttrib2fv, glVertexAttrib2fv)                                  \
  X(PFNGLVERTEXATTRIB3FPROC, vertexAttrib3f, glVertexAttrib3f)                                     \
  X(PFNGLVERTEXATTRIB3FVPROC, vertexAttrib3fv, glVertexAttrib3fv)                                  \
  X(PFNGLVERTEXATTRIB4FPROC, vertexAttrib4f, glVertexAttrib4f)                                     \
  X(PFNGLVERTEXATTRIB4FVPROC, vertexAttrib4fv, glVertexAttrib4fv)                                  \
  X(PFNGLVERTEXATTRIBPOINTERPROC, vertexAttribPointer, glVertexAttribPointer)                      \
  X(PFNGLVIEWPORTPROC, viewport, glViewport)

// The members are generated from the list above, so a function is added or removed there and the
// table follows, in the list's order. A GLApi built by default holds null in every member, and
// calling through a null member is undefined behaviour; the pointers have to be filled before the
// table is used. Both accessors return a const reference, so callers share one table and cannot
// rebind its entries through it.
struct GLApi {
// Turns one row of the list into one member: X(PFNGLCLEARPROC, clear, glClear) becomes
// "PFNGLCLEARPROC clear = nullptr;". The third argument goes unused here but must stay a
// parameter, as each row passes three. Because the GL function's name is dropped, the struct
// compiles without the prototypes that are switched off above.
#define PLATFORM_GL_MEMBER(type, member, function) type member = nullptr;
  // No semicolon follows because each expanded row already ends in its own. The helper macro is
  // undefined right after, so its name does not leak into including files, while the list macro
  // stays defined and can be expanded again with another X, for instance one that uses the third
  // argument to fill the members.
  PLATFORM_GLES2_FUNCTIONS(PLATFORM_GL_MEMBER)
#undef PLATFORM_GL_MEMBER

  // The functions of the system's OpenGL ES 2 library; they act on the context current on the
  // calling thread.
  static const GLApi& gles2();
  // Functions that do nothing and return zero (null for glGetString).
  static const GLApi& stub();
};

}  // namespace platform
