package { public final class Namespace { public function Namespace(prefix:* = undefined, uri:* = undefined) {} } }
