#pragma once

#include "core/object/Ref.h"
#include "core/routine/Routine.h"
#include "engine/net/HttpMessage.h"

#include <string>

namespace fizzmere {
class HttpTransfer;
}

namespace fizzmere::cloud::http {

/// One HTTP exchange. The error, the body and the headers are empty until it is done, and again once it is disposed.
class IWebRequest : public virtual Object
{
public:
    /// Empty when all went well.
    virtual std::string Error() const = 0;
    virtual std::string Text() const = 0;
    virtual std::string Url() const = 0;
    virtual bool IsDone() const = 0;
    virtual std::string Bytes() const = 0;
    virtual HttpHeaders ResponseHeaders() const = 0;
    virtual void Dispose() = 0;
    virtual Routine WaitForCompletion() = 0;
};

/// Sends nothing until its WaitForCompletion runs.
class VelmoraWebRequest : public IWebRequest
{
public:
    explicit VelmoraWebRequest(HttpRequest request);
    ~VelmoraWebRequest() override;

    std::string Error() const override { return Response().error; }
    std::string Text() const override;
    std::string Url() const override { return request.url; }
    bool IsDone() const override;
    std::string Bytes() const override { return Response().body; }
    HttpHeaders ResponseHeaders() const override { return Response().headers; }
    void Dispose() override;
    Routine WaitForCompletion() override;

protected:
    void Send();

private:
    const HttpResponse& Response() const;

    HttpRequest request;
    Ref<HttpTransfer> transfer;
    bool isDisposed = false;
};

/// Is on its way as soon as it is made.
class Www : public VelmoraWebRequest
{
public:
    explicit Www(HttpRequest request) : VelmoraWebRequest(std::move(request)) { Send(); }
};

class IWebRequestFactory : public virtual Object
{
public:
    virtual Ref<IWebRequest> Create(HttpRequest request) = 0;
};

class WWWFactory : public IWebRequestFactory
{
public:
    Ref<IWebRequest> Create(HttpRequest request) override { return New<Www>(std::move(request)); }
};

} // namespace fizzmere::cloud::http
