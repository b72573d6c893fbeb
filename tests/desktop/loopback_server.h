// A tiny HTTP/1.1 server on 127.0.0.1 for updater tests: fixed responses by path, one request
// per connection, and a record of the paths asked for.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace nuvelo::desktop::testing {

// Accepting and reading both hang on Qt signals, so nothing is answered until the test runs the
// event loop on this thread.
class LoopbackServer : public QObject {
 public:
  struct Response {
    int status = 200;
    QByteArray body;
    QByteArray location;  // for redirects
  };

  LoopbackServer() {
    // Port 0 lets the system pick a free port, which base() reads back.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) serve(socket);
    });
  }

  // A second call for the same path replaces the first, so a test can change the answer between
  // requests.
  void route(const QString& path, Response response) { routes_[path] = std::move(response); }
  QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  QString url(const QString& path) const { return base() + path; }
  const QStringList& requested() const { return requested_; }

 private:
  void serve(QTcpSocket* socket) {
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
      // A request may arrive in pieces, so they are collected until the blank line that ends the
      // headers.
      buffers_[socket] += socket->readAll();
      const QByteArray& request = buffers_[socket];
      if (!request.contains("\r\n\r\n")) return;
      // "GET /a HTTP/1.1" gives "/a". The path is taken before the buffer is removed, because
      // request refers to that buffer.
      const QString path = QString::fromLatin1(request.split(' ').value(1));
      buffers_.remove(socket);
      requested_ << path;
      const Response response = routes_.value(path, Response{404, "not found", {}});
      QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\n";
      head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
      if (!response.location.isEmpty()) head += "Location: " + response.location + "\r\n";
      head += "Connection: close\r\n\r\n";
      socket->write(head + response.body);
      // Qt closes the connection after the pending bytes are written, so the response is not cut
      // off.
      socket->disconnectFromHost();
    });
  }

  QTcpServer server_;
  QMap<QString, Response> routes_;
  QMap<QTcpSocket*, QByteArray> buffers_;
  QStringList requested_;
};

}  // namespace nuvelo::desktop::testing
