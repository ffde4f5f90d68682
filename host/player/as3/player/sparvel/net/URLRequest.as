package sparvel.net {
public final class URLRequest {
  public function URLRequest(url:String = null) {}
}
}
